// The settings a breed data set carries in its settings file: the breed's
// name and picture, its country and kennel club, the registration switches,
// 63 titles with their places, six medical headings, the foreign-title
// display, default descriptions, phantom titles and title display rules.
//
// A value: the open data set holds one, and the set-up dialogs edit a copy
// and assign it back. Text setters trim and cut to the field's length unless
// said otherwise. A failure, such as an index out of range, raises the
// ModelError of the accessor ("procedure Breed_File.SetUserTitleName").
#pragma once

#include "model/ini_file.h"
#include "model/title_abbr_index.h"
#include "model/title_place.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int kBreedTitles = 63;
constexpr int kMedicalHeadings = 6;

constexpr size_t kBreedFullNameLength = 100;
constexpr size_t kCountryLength = 6;
constexpr size_t kKennelClubLength = 5;
constexpr size_t kTitleNameLength = 80;
constexpr size_t kTitleAbbrLength = 8;
constexpr size_t kMedicalHeadingLength = 20;

class BreedSettings {
public:
    BreedSettings() { abbrIndex_.Build(titles_); }

    std::string GetBreedFullName() const { return breedFullName_; }
    void SetBreedFullName(std::string_view name);
    std::string GetBreedPictureName() const { return breedPictureName_; }
    void SetBreedPictureName(std::string_view name);
    std::string GetPhotoPath() const { return photoPath_; }
    void SetPhotoPath(std::string_view path);
    bool IsDualReg() const { return dualReg_; }
    void SetDualReg(bool dualReg) { dualReg_ = dualReg; }
    bool GetTitleRepititions() const { return titleRepititions_; }
    void SetTitleRepititions(bool ignore) { titleRepititions_ = ignore; }
    bool GetLtterSeparator() const { return litterSeparator_; }
    void SetLitterSeparator(bool separator) { litterSeparator_ = separator; }
    std::string GetThisCountry() const { return thisCountry_; }
    void SetThisCountry(std::string_view country);
    std::string GetThisKennelClub() const { return thisKennelClub_; }
    void SetThisKennelClub(std::string_view club);
    // True when the kennel club is not "AKC".
    bool IsAKCChanged() const { return thisKennelClub_ != "AKC"; }

    // Titles are numbered 1..63; a place is 0..3 (TitlePlace).
    std::string GetTitleName(int title) const;
    void SetUserTitleName(int title, std::string_view name);
    std::string GetTitleAbbr(int title) const;
    void SetUserTitleAbbr(int title, std::string_view abbr);
    int GetTitlePlace(int title) const;
    void SetUserTitlePlace(int title, int place);
    // The first title (of `place`, when given) whose abbreviation is
    // `abbr`, letter case ignored; 0 for none.
    int TitleWithAbbr(std::string_view abbr) const;
    int TitleWithAbbr(std::string_view abbr, int place) const;

    // Headings 1..6.
    std::string GetMedHeading(int heading) const;
    void SetMedHeading(int heading, std::string_view text);

    // The title foreign championships count as: 1..63, or 0 for none.
    int32_t GetForeignTitle() const { return foreignTitle_; }
    void SetForeignTitle(int32_t title);
    std::string GetForeignDisplay() const { return foreignDisplay_; }
    void SetForeignDisplay(std::string_view text);
    int32_t GetForeignMax() const { return foreignMax_; }
    void SetForeignMax(int32_t count) { foreignMax_ = count; }

    // Kept sorted, without duplicates; order and equality ignore letter case.
    // Indexes of the lists count from 0.
    int32_t GetDescriptionCount() const { return static_cast<int32_t>(descriptions_.size()); }
    std::string GetDescription(int32_t index) const;
    void AddDescription(std::string_view text); // untrimmed
    std::string GetDescriptionText() const;
    void SetDescriptionText(std::string_view commaText);

    // Phantom titles: three parallel lists, entry i of each one phantom title.
    int32_t GetPhantomTitleCount() const { return static_cast<int32_t>(phantomTitles_.size()); }
    std::string GetPhantomTitle(int32_t index) const;
    void AddPhantomTitle(std::string_view name);
    std::string GetPhantomTitleText() const;
    // Whether a phantom title whose place is `placeWord` has the
    // abbreviation `abbr`, letter case ignored. Reads the lists as
    // GetPhantomPlace and GetPhantomAbbr do, failing as they do.
    bool IsPhantomAbbr(std::string_view abbr, std::string_view placeWord) const;
    void SetPhantomTitleText(std::string_view commaText);
    std::string GetPhantomAbbr(int32_t index) const;
    void AddPhantomAbbr(std::string_view abbr);
    std::string GetPhantomAbbrText() const;
    void SetPhantomAbbrText(std::string_view commaText);
    std::string GetPhantomPlace(int32_t index) const;
    void AddPhantomPlace(std::string_view place); // untrimmed
    std::string GetPhantomPlaceText() const;
    void SetPhantomPlaceText(std::string_view commaText);

    // The rule and phantom lists as held, for a caller that keeps what it
    // derives from them for as long as they stay the same.
    const std::vector<std::string>& HeldTitleDisplayRules() const { return titleRules_; }
    const std::vector<std::string>& HeldPhantomAbbrs() const { return phantomAbbrs_; }
    const std::vector<std::string>& HeldPhantomPlaces() const { return phantomPlaces_; }

    int32_t GetTitleDisplayRulesCount() const { return static_cast<int32_t>(titleRules_.size()); }
    std::string GetTitleDisplayRule(int32_t index) const;
    void SetTitleDisplayRule(int32_t index, std::string_view rule);
    void DeleteTitleDisplayRule(int32_t index);
    void AddTitleDisplayRule(std::string_view rule);
    std::string GetTitleDisplayRulesText() const;
    void SetTitleDisplayRulesText(std::string_view commaText);

    // The file holds at least one section of a settings file.
    static bool HasSettingsSection(const IniFile& ini);
    // Reads every setting from a settings file; a missing key takes its
    // default, the breed title `defaultBreedTitle`. The phantom titles and
    // rules are read only when the file has a "Title Rules" section: the
    // result tells whether it has.
    bool ReadSettings(const IniFile& ini, std::string_view defaultBreedTitle);
    // Takes the phantom titles and rules of another file (the kennel-club
    // defaults), replacing the ones held.
    void ReadPhantomsAndRules(const IniFile& ini);
    // Tidies the phantom titles and rules, then writes every setting; keys of
    // other sections are left alone.
    void WriteSettings(IniFile& ini);

    // The steps that keep the phantom titles and rules consistent: rules with
    // a condition no title or phantom title has are dropped with the phantom
    // they produce; rules that use phantom titles go after the others, in
    // their order; phantom titles that no rule produces are dropped, then
    // duplicate phantom titles (by name) and duplicate rules.
    void TidyPhantomsAndRules();

    bool operator==(const BreedSettings&) const = default;

private:
    struct Title {
        std::string name;
        std::string abbr;
        uint8_t place = PlaceAfter;
        int32_t position = 0;

        bool operator==(const Title&) const = default;
    };

    int FirstTitleWithAbbr(std::string_view abbr, const int* place) const;
    void TidyOnce();
    void DeletePhantom(size_t index);
    int32_t PhantomIndexOf(std::string_view abbr) const;
    bool IsTitleOrPhantomAbbr(std::string_view abbr) const;

    std::string breedFullName_;
    std::string breedPictureName_;
    std::string photoPath_;
    bool dualReg_ = false;
    bool titleRepititions_ = false;
    bool litterSeparator_ = false;
    std::string thisCountry_;
    std::string thisKennelClub_;
    std::array<Title, kBreedTitles> titles_{};
    TitleAbbrIndex abbrIndex_; // built again whenever an abbreviation or a place changes
    std::array<std::string, kMedicalHeadings> medicalHeadings_{};
    int32_t foreignTitle_ = 0;
    std::string foreignDisplay_;
    int32_t foreignMax_ = 0;
    std::vector<std::string> descriptions_;
    std::vector<std::string> phantomTitles_;
    std::vector<std::string> phantomAbbrs_;
    std::vector<std::string> phantomPlaces_;
    std::vector<std::string> titleRules_;
};
