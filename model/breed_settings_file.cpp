// The breed settings in a data set's settings file. Booleans are written 1
// and 0 and read as integers (anything but 0 is true); places as the words
// After, Before, Under, Never, read by their first character.
//
//   [Breed]          Dual Registration, Ignore Title Repititions, Reg Number
//                    Separator, Breed Title, Photo Path, Breed Picture
//   [Country]        Country Name, Kennel Club
//   [Titles]         Title i, Abbreviation i, Place i, Position i (i = 1..63),
//                    Foreign, Foreign Max Count, Foreign Replacement
//   [Medical]        Medical Field i (i = 1..6)
//   [Descriptions]   Count, Descr i
//   [Phantom Titles] Count, Name i, Abbr i, Place i
//   [Title Rules]    Count, Rule i
#include "model/breed_settings.h"

#include "model/numbered_items.h"
#include "model/rule_text.h"
#include "model/text_basics.h"
#include "model/title_defaults.h"

#include <algorithm>

namespace {

constexpr const char* kBreed = "Breed";
constexpr const char* kCountry = "Country";
constexpr const char* kTitles = "Titles";
constexpr const char* kMedical = "Medical";
constexpr const char* kDescriptions = "Descriptions";
constexpr const char* kPhantomTitles = "Phantom Titles";
constexpr const char* kTitleRules = "Title Rules";
constexpr const char* kSections[] = {kBreed, kCountry, kTitles, kMedical, kDescriptions, kPhantomTitles, kTitleRules};

std::string Numbered(const char* key, int i)
{
    return key + std::to_string(i);
}

} // namespace

bool BreedSettings::HasSettingsSection(const IniFile& ini)
{
    return std::any_of(std::begin(kSections), std::end(kSections),
                       [&ini](const char* section) { return ini.SectionExists(section); });
}

bool BreedSettings::ReadSettings(const IniFile& ini, std::string_view defaultBreedTitle)
{
    dualReg_ = ini.ReadBool(kBreed, "Dual Registration", false);
    titleRepititions_ = ini.ReadBool(kBreed, "Ignore Title Repititions", true);
    litterSeparator_ = ini.ReadBool(kBreed, "Reg Number Separator", true);
    breedFullName_ = TrimmedToLength(ini.ReadString(kBreed, "Breed Title", defaultBreedTitle), kBreedFullNameLength);
    photoPath_ = ini.ReadString(kBreed, "Photo Path", "");
    breedPictureName_ = ini.ReadString(kBreed, "Breed Picture", "(none)");
    thisCountry_ = TrimmedToLength(ini.ReadString(kCountry, "Country Name", ""), kCountryLength);
    thisKennelClub_ = TrimmedToLength(ini.ReadString(kCountry, "Kennel Club", ""), kKennelClubLength);
    for (int i = 1; i <= kBreedTitles; ++i) {
        Title& title = titles_[static_cast<size_t>(i - 1)];
        title.name = TrimmedToLength(ini.ReadString(kTitles, Numbered("Title ", i), "Undefined"), kTitleNameLength);
        title.abbr = TrimmedToLength(ini.ReadString(kTitles, Numbered("Abbreviation ", i), ""), kTitleAbbrLength);
        title.place = static_cast<uint8_t>(TitlePlaceFromWord(ini.ReadString(kTitles, Numbered("Place ", i), "Never")));
        title.position = ini.ReadInteger(kTitles, Numbered("Position ", i), 0);
    }
    abbrIndex_.Build(titles_);
    // A title number outside the table would make every title lookup fail.
    foreignTitle_ = std::clamp(ini.ReadInteger(kTitles, "Foreign", 1), 0, kBreedTitles);
    foreignMax_ = ini.ReadInteger(kTitles, "Foreign Max Count", 4);
    foreignDisplay_ = ini.ReadString(kTitles, "Foreign Replacement", "For.");
    for (int i = 1; i <= kMedicalHeadings; ++i)
        medicalHeadings_[static_cast<size_t>(i - 1)] =
            TrimmedToLength(ini.ReadString(kMedical, Numbered("Medical Field ", i), ""), kMedicalHeadingLength);

    descriptions_.clear();
    for (const std::string& description : ReadNumberedList(ini, kDescriptions, "Descr "))
        AddDescription(description);
    phantomTitles_.clear();
    phantomAbbrs_.clear();
    phantomPlaces_.clear();
    titleRules_.clear();
    const bool hasRules = ini.SectionExists(kTitleRules);
    if (hasRules)
        ReadPhantomsAndRules(ini);
    return hasRules;
}

void BreedSettings::ReadPhantomsAndRules(const IniFile& ini)
{
    phantomTitles_.clear();
    phantomAbbrs_.clear();
    phantomPlaces_.clear();
    for (const PhantomTitle& phantom : ReadPhantomTitles(ini)) {
        phantomTitles_.push_back(phantom.name);
        phantomAbbrs_.push_back(phantom.abbr);
        phantomPlaces_.push_back(phantom.place);
    }
    titleRules_ = ReadTitleRules(ini);
}

void BreedSettings::WriteSettings(IniFile& ini)
{
    TidyPhantomsAndRules();

    ini.WriteBool(kBreed, "Dual Registration", dualReg_);
    ini.WriteBool(kBreed, "Ignore Title Repititions", titleRepititions_);
    ini.WriteBool(kBreed, "Reg Number Separator", litterSeparator_);
    ini.WriteString(kBreed, "Breed Title", breedFullName_);
    ini.WriteString(kBreed, "Photo Path", photoPath_);
    ini.WriteString(kBreed, "Breed Picture", breedPictureName_);
    ini.WriteString(kCountry, "Country Name", thisCountry_);
    ini.WriteString(kCountry, "Kennel Club", thisKennelClub_);

    for (int i = 1; i <= kBreedTitles; ++i) {
        Title& title = titles_[static_cast<size_t>(i - 1)];
        if (title.abbr.empty()) {
            title.name.clear();
            title.place = PlaceNever;
        }
        ini.WriteString(kTitles, Numbered("Title ", i), title.name);
        ini.WriteString(kTitles, Numbered("Abbreviation ", i), title.abbr);
        ini.WriteString(kTitles, Numbered("Place ", i), TitlePlaceWords[title.place]);
        ini.WriteInteger(kTitles, Numbered("Position ", i), title.position);
    }
    abbrIndex_.Build(titles_);
    ini.WriteInteger(kTitles, "Foreign", foreignTitle_);
    ini.WriteInteger(kTitles, "Foreign Max Count", foreignMax_);
    ini.WriteString(kTitles, "Foreign Replacement", foreignDisplay_);

    for (int i = 1; i <= kMedicalHeadings; ++i)
        ini.WriteString(kMedical, Numbered("Medical Field ", i), medicalHeadings_[static_cast<size_t>(i - 1)]);

    ini.EraseSection(kDescriptions);
    ini.WriteInteger(kDescriptions, "Count", GetDescriptionCount());
    for (size_t i = 0; i < descriptions_.size(); ++i)
        ini.WriteString(kDescriptions, Numbered("Descr ", static_cast<int>(i + 1)), descriptions_[i]);

    // The three lists have one length after the tidy; a shorter one is
    // written with empty entries.
    const size_t phantoms = std::max({phantomTitles_.size(), phantomAbbrs_.size(), phantomPlaces_.size()});
    const auto entry = [](const std::vector<std::string>& list, size_t i) {
        return i < list.size() ? list[i] : std::string();
    };
    ini.EraseSection(kPhantomTitles);
    ini.WriteInteger(kPhantomTitles, "Count", static_cast<int32_t>(phantoms));
    for (size_t i = 0; i < phantoms; ++i) {
        const int n = static_cast<int>(i + 1);
        ini.WriteString(kPhantomTitles, Numbered("Name ", n), entry(phantomTitles_, i));
        ini.WriteString(kPhantomTitles, Numbered("Abbr ", n), entry(phantomAbbrs_, i));
        ini.WriteString(kPhantomTitles, Numbered("Place ", n), entry(phantomPlaces_, i));
    }

    // Rules that produce a real title first, then those producing a phantom;
    // the list in memory takes that order too, so it is what a read gives.
    std::stable_partition(titleRules_.begin(), titleRules_.end(),
                          [&](const std::string& rule) { return PhantomIndexOf(RuleResult(rule)) < 0; });
    ini.EraseSection(kTitleRules);
    ini.WriteInteger(kTitleRules, "Count", GetTitleDisplayRulesCount());
    for (size_t i = 0; i < titleRules_.size(); ++i)
        ini.WriteString(kTitleRules, Numbered("Rule ", static_cast<int>(i + 1)), titleRules_[i]);
}
