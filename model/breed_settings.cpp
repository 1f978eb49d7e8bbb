/*
 * Keeps the settings of a breed: single texts, numbered titles and medical headings, and lists of
 * descriptions, phantom titles and title display rules. Titles and headings are numbered from 1,
 * list items from 0, and an index out of range raises a ModelError that carries the routine's
 * name. The phantom titles, abbreviations and places are three parallel lists joined only by
 * position, so they must be filled in step. Title lookup by abbreviation goes through abbrIndex_,
 * which has to be rebuilt whenever an abbreviation or a place changes.
 */
#include "model/breed_settings.h"

#include "model/comma_text.h"
#include "model/model_error.h"
#include "model/sorted_text_list.h"
#include "model/text_basics.h"

namespace {

// The default length, npos, serves the settings that have no limit of their own.
std::string Trimmed(std::string_view text, size_t length = std::string::npos)
{
    return TrimmedToLength(text, length);
}

// Raises the accessor's error when `index` lies outside first..last.
void CheckIndex(std::string_view routine, int64_t index, int64_t first, int64_t last)
{
    if (index < first || index > last)
        throw ModelError(routine);
}

size_t ListIndex(std::string_view routine, const std::vector<std::string>& list, int32_t index)
{
    // The size is made signed before 1 is taken off, so an empty list gives the range 0..-1 and
    // every index fails. Unsigned, the subtraction would wrap to a huge upper bound.
    CheckIndex(routine, index, 0, static_cast<int64_t>(list.size()) - 1);
    return static_cast<size_t>(index);
}

std::string ListItem(std::string_view routine, const std::vector<std::string>& list, int32_t index)
{
    // The lambda returns the item by value, so the caller holds a copy that later changes to the
    // list cannot disturb.
    return GuardModelCall(routine, [&] { return list[ListIndex(routine, list, index)]; });
}

std::string ListText(std::string_view routine, const std::vector<std::string>& list)
{
    return GuardModelCall(routine, [&] { return CommaText(list); });
}

void SetListText(std::string_view routine, std::vector<std::string>& list, std::string_view commaText)
{
    // The whole text is parsed before the assignment, so a parse that throws leaves the old list
    // in place.
    GuardModelCall(routine, [&] { list = ParseCommaText(TrimText(commaText)); });
}

void AddToList(std::string_view routine, std::vector<std::string>& list, std::string_view text)
{
    // The text is stored as it comes; trimming is up to the caller.
    GuardModelCall(routine, [&] { list.emplace_back(text); });
}

} // namespace

void BreedSettings::SetBreedFullName(std::string_view name)
{
    // The trimmed text is complete before the assignment, so a failure while building it leaves
    // the old name standing.
    GuardModelCall("procedure Breed_File.SetBreedFullName",
                   [&] { breedFullName_ = Trimmed(name, kBreedFullNameLength); });
}

void BreedSettings::SetBreedPictureName(std::string_view name)
{
    GuardModelCall("procedure Breed_File.SetBreedPictureName", [&] { breedPictureName_ = Trimmed(name); });
}

void BreedSettings::SetPhotoPath(std::string_view path)
{
    GuardModelCall("procedure Breed_File.SetPhotoPath", [&] { photoPath_ = Trimmed(path); });
}

void BreedSettings::SetThisCountry(std::string_view country)
{
    GuardModelCall("procedure Breed_File.SetThisCountry", [&] { thisCountry_ = Trimmed(country, kCountryLength); });
}

void BreedSettings::SetThisKennelClub(std::string_view club)
{
    GuardModelCall("procedure Breed_File.SetThisKennelClub",
                   [&] { thisKennelClub_ = Trimmed(club, kKennelClubLength); });
}

std::string BreedSettings::GetTitleName(int title) const
{
    static constexpr std::string_view kRoutine = "function Breed_File.GetTitleName";
    return GuardModelCall(kRoutine, [&] {
        CheckIndex(kRoutine, title, 1, kBreedTitles);
        // Title 1 lives in element 0, hence the subtraction here and in the other title accessors.
        return titles_[static_cast<size_t>(title - 1)].name;
    });
}

void BreedSettings::SetUserTitleName(int title, std::string_view name)
{
    static constexpr std::string_view kRoutine = "procedure Breed_File.SetUserTitleName";
    GuardModelCall(kRoutine, [&] {
        CheckIndex(kRoutine, title, 1, kBreedTitles);
        // The abbreviation index is searched by abbreviation and place, so a new name needs no
        // rebuild.
        titles_[static_cast<size_t>(title - 1)].name = Trimmed(name, kTitleNameLength);
    });
}

std::string BreedSettings::GetTitleAbbr(int title) const
{
    static constexpr std::string_view kRoutine = "function Breed_File.GetTitleAbbr";
    return GuardModelCall(kRoutine, [&] {
        CheckIndex(kRoutine, title, 1, kBreedTitles);
        return titles_[static_cast<size_t>(title - 1)].abbr;
    });
}

void BreedSettings::SetUserTitleAbbr(int title, std::string_view abbr)
{
    static constexpr std::string_view kRoutine = "procedure Breed_File.SetUserTitleAbbr";
    GuardModelCall(kRoutine, [&] {
        CheckIndex(kRoutine, title, 1, kBreedTitles);
        titles_[static_cast<size_t>(title - 1)].abbr = Trimmed(abbr, kTitleAbbrLength);
        // Must follow the assignment, because the index is built from the titles as they stand.
        // Without it, lookups would go on answering for the old abbreviation.
        abbrIndex_.Build(titles_);
    });
}

int BreedSettings::GetTitlePlace(int title) const
{
    // Only the range check can fail here, so its ModelError goes straight to the caller without
    // GuardModelCall.
    CheckIndex("function Breed_File.GetTitlePlace", title, 1, kBreedTitles);
    return titles_[static_cast<size_t>(title - 1)].place;
}

// A null place searches by abbreviation alone; otherwise the title's place counts too. Both
// TitleWithAbbr overloads end here.
int BreedSettings::FirstTitleWithAbbr(std::string_view abbr, const int* place) const
{
    // Titles are cut to kTitleAbbrLength, and this stops the build if that limit and the index's
    // own ever drift apart.
    static_assert(kTitleAbbrLength == TitleAbbrIndex::kMostAbbrBytes);
    return abbrIndex_.First(abbr, place);
}

int BreedSettings::TitleWithAbbr(std::string_view abbr) const
{
    return FirstTitleWithAbbr(abbr, nullptr);
}

int BreedSettings::TitleWithAbbr(std::string_view abbr, int place) const
{
    return FirstTitleWithAbbr(abbr, &place);
}

void BreedSettings::SetUserTitlePlace(int title, int place)
{
    static constexpr std::string_view kRoutine = "procedure Breed_File.SetUserTitlePlace";
    CheckIndex(kRoutine, title, 1, kBreedTitles);
    // Both arguments are checked before anything is written, so a bad place leaves the title and
    // the index untouched.
    CheckIndex(kRoutine, place, PlaceAfter, PlaceNever);
    titles_[static_cast<size_t>(title - 1)].place = static_cast<uint8_t>(place);
    abbrIndex_.Build(titles_);
}

std::string BreedSettings::GetMedHeading(int heading) const
{
    static constexpr std::string_view kRoutine = "function Breed_File.GetMedHeading";
    return GuardModelCall(kRoutine, [&] {
        CheckIndex(kRoutine, heading, 1, kMedicalHeadings);
        // Headings are numbered from 1 like titles, so heading 1 is element 0.
        return medicalHeadings_[static_cast<size_t>(heading - 1)];
    });
}

void BreedSettings::SetMedHeading(int heading, std::string_view text)
{
    static constexpr std::string_view kRoutine = "procedure Breed_File.SetMedHeading";
    GuardModelCall(kRoutine, [&] {
        CheckIndex(kRoutine, heading, 1, kMedicalHeadings);
        medicalHeadings_[static_cast<size_t>(heading - 1)] = Trimmed(text, kMedicalHeadingLength);
    });
}

void BreedSettings::SetForeignTitle(int32_t title)
{
    // Unlike the other title accessors, this one also accepts 0, which is no title's number.
    CheckIndex("procedure Breed_File.SetForeignTitle", title, 0, kBreedTitles);
    foreignTitle_ = title;
}

void BreedSettings::SetForeignDisplay(std::string_view text)
{
    GuardModelCall("procedure Breed_File.SetForeignDisplay", [&] { foreignDisplay_ = Trimmed(text); });
}

std::string BreedSettings::GetDescription(int32_t index) const
{
    return ListItem("function Breed_File.GetDescription", descriptions_, index);
}

void BreedSettings::AddDescription(std::string_view text)
{
    // AddSortedText chooses the position, so do not assume that the new description is the last
    // one.
    GuardModelCall("procedure Breed_File.AddDescription", [&] { AddSortedText(descriptions_, text); });
}

std::string BreedSettings::GetDescriptionText() const
{
    return ListText("function Breed_File.GetDescriptionText", descriptions_);
}

void BreedSettings::SetDescriptionText(std::string_view commaText)
{
    GuardModelCall("procedure Breed_File.SetDescriptionText", [&] {
        descriptions_.clear();
        // Items go in one at a time through AddDescription, so a whole list gets the same sorted
        // insertion as a single addition. Assigning the parsed list directly would keep the order
        // of the text instead.
        for (const std::string& description : ParseCommaText(TrimText(commaText)))
            AddDescription(description);
    });
}

std::string BreedSettings::GetPhantomTitle(int32_t index) const
{
    return ListItem("function Breed_File.GetPhantomTitle", phantomTitles_, index);
}

void BreedSettings::AddPhantomTitle(std::string_view name)
{
    // Extends only the list of names. The matching abbreviation and place have to be added
    // separately, at the same position.
    AddToList("procedure Breed_File.AddPhantomTitle", phantomTitles_, TrimText(name));
}

std::string BreedSettings::GetPhantomTitleText() const
{
    return ListText("function Breed_File.GetPhantomTitleText", phantomTitles_);
}

void BreedSettings::SetPhantomTitleText(std::string_view commaText)
{
    SetListText("procedure Breed_File.SetPhantomTitleText", phantomTitles_, commaText);
}

bool BreedSettings::IsPhantomAbbr(std::string_view abbr, std::string_view placeWord) const
{
    // Lists shorter than the count fail as the getters do, when reached.
    const auto count = static_cast<size_t>(GetPhantomTitleCount());
    for (size_t phantom = 0; phantom < count; ++phantom) {
        // Called only for its exception: the index is known to be out of range, so ListIndex
        // throws under the getter's name. With 3 titles but 2 places, a match at position 0 or 1
        // still returns true, and only a search that reaches position 2 fails.
        if (phantom >= phantomPlaces_.size())
            ListIndex("function Breed_File.GetPhantomPlace", phantomPlaces_, static_cast<int32_t>(phantom));
        // The place is compared first and exactly. A missing abbreviation therefore raises an
        // error only where the place matches.
        if (phantomPlaces_[phantom] != placeWord)
            continue;
        if (phantom >= phantomAbbrs_.size())
            ListIndex("function Breed_File.GetPhantomAbbr", phantomAbbrs_, static_cast<int32_t>(phantom));
        if (SameText(phantomAbbrs_[phantom], abbr))
            return true;
    }
    return false;
}

std::string BreedSettings::GetPhantomAbbr(int32_t index) const
{
    return ListItem("function Breed_File.GetPhantomAbbr", phantomAbbrs_, index);
}

void BreedSettings::AddPhantomAbbr(std::string_view abbr)
{
    AddToList("procedure Breed_File.AddPhantomAbbr", phantomAbbrs_, TrimText(abbr));
}

std::string BreedSettings::GetPhantomAbbrText() const
{
    return ListText("function Breed_File.GetPhantomAbbrText", phantomAbbrs_);
}

void BreedSettings::SetPhantomAbbrText(std::string_view commaText)
{
    SetListText("procedure Breed_File.SetPhantomAbbrText", phantomAbbrs_, commaText);
}

std::string BreedSettings::GetPhantomPlace(int32_t index) const
{
    return ListItem("function Breed_File.GetPhantomPlace", phantomPlaces_, index);
}

void BreedSettings::AddPhantomPlace(std::string_view place)
{
    // The place is stored untrimmed, and IsPhantomAbbr compares it exactly, so pass the very word
    // that will be searched for.
    AddToList("procedure Breed_File.AddPhantomPlace", phantomPlaces_, place);
}

std::string BreedSettings::GetPhantomPlaceText() const
{
    return ListText("function Breed_File.GetPhantomPlaceText", phantomPlaces_);
}

void BreedSettings::SetPhantomPlaceText(std::string_view commaText)
{
    SetListText("procedure Breed_File.SetPhantomPlaceText", phantomPlaces_, commaText);
}

std::string BreedSettings::GetTitleDisplayRule(int32_t index) const
{
    return ListItem("function Breed_File.GetTitleDisplayRule", titleRules_, index);
}

void BreedSettings::SetTitleDisplayRule(int32_t index, std::string_view rule)
{
    static constexpr std::string_view kRoutine = "procedure Breed_File.SetTitleDisplayRule";
    // A bad index throws before the assignment, so no rule is changed.
    GuardModelCall(kRoutine, [&] { titleRules_[ListIndex(kRoutine, titleRules_, index)] = Trimmed(rule); });
}

void BreedSettings::DeleteTitleDisplayRule(int32_t index)
{
    static constexpr std::string_view kRoutine = "procedure Breed_File.DeleteTitleDisplayRule";
    // The check also keeps erase from being given the end iterator. Later rules move down by one:
    // after rule 1 of 0..3 is deleted, the former rule 2 answers to index 1. To delete several,
    // work from the highest index down.
    titleRules_.erase(titleRules_.begin() + static_cast<std::ptrdiff_t>(ListIndex(kRoutine, titleRules_, index)));
}

void BreedSettings::AddTitleDisplayRule(std::string_view rule)
{
    // New rules go to the end, so the indexes of existing rules stay valid.
    AddToList("procedure Breed_File.AddTitleDisplayRule", titleRules_, TrimText(rule));
}

std::string BreedSettings::GetTitleDisplayRulesText() const
{
    return ListText("function Breed_File.GetTitleDisplayRulesText", titleRules_);
}

void BreedSettings::SetTitleDisplayRulesText(std::string_view commaText)
{
    // Replaces the whole list, so rule indexes obtained earlier no longer apply.
    SetListText("procedure Breed_File.SetTitleDisplayRulesText", titleRules_, commaText);
}
