// The search predicate: whether an animal meets one criterion, a numbered
// kind of test with a search text or a range. The database search and the
// sequential export select animals by it; the export started from the main
// window passes kind 0, which every named animal meets.
#pragma once

#include "model/calendar_date.h"
#include "model/dog.h"
#include "model/pub_date.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The kinds. Text kinds test one field, or each line of a multi-line field
// until one passes: "contains" kinds find the text anywhere, "starts with"
// kinds only at the beginning.
enum SearchKind : int32_t {
    SearchEveryAnimal = 0,
    SearchName = 1,            // contains
    SearchComments = 2,        // contains, comment lines 1 to 4
    SearchDescription = 3,     // contains
    SearchNotes = 4,           // contains, notation lines i and i + 1 joined, i 1 to 29
    SearchBreeder = 5,         // contains, breeder lines 1 to 4
    SearchOwner = 6,           // contains, owner lines 1 to 4
    SearchRegistration = 7,    // starts with
    SearchOriginCountry = 8,   // starts with
    SearchOriginReg = 9,       // starts with
    SearchPhotoName = 10,      // starts with
    SearchMicroChip = 11,      // starts with
    SearchDNAIdent = 12,       // starts with
    SearchClearance = 13,      // a chosen clearance is filled in
    SearchBirthDate = 14,      // born within the bounds
    SearchPublication = 15,    // stud-book publication within the bounds
    SearchTitleDate = 16,      // a chosen title's date within the bounds
    SearchForeignCountry = 17, // starts with, foreign countries 1 to 25
    SearchMissing = 18,        // the item of SearchMissingType is missing
    SearchDualBody = 19,       // starts with
    SearchDualReg = 20,        // starts with
};

// What kind 18 looks for.
enum MissingItem : int32_t {
    MissingParent = 0, // sire or dam not recorded
    MissingSex = 1,    // the unknown sex letter
    MissingRegistration = 2,
    MissingBirthDate = 3,
    MissingDeathDate = 4,
    MissingDeathCause = 5,
    MissingOriginCountry = 6,
    MissingOriginReg = 7,
    MissingBreeder = 8, // all four lines empty
    MissingOwner = 9,
    MissingDualBody = 10,
    MissingDualReg = 11,
};

struct SearchCriterion {
    int32_t SearchType = SearchEveryAnimal;
    // Compared without regard to letter case (a to z only) unless
    // SearchCaseSensitive, in whatever case it is given.
    std::string SearchText{};
    bool SearchCaseSensitive = false;
    // Inclusive bounds of kind 14.
    STDate SearchBornFrom = 0;
    STDate SearchBornTo = 0;
    // Inclusive bounds of kinds 15 and 16, compared as signed numbers.
    PubDate SearchPubFrom = 0;
    PubDate SearchPubTo = 0;
    // Indexed by clearance 1 to 6 and title 1 to 63; entry 0 is unused.
    std::array<bool, 7> SearchClearances{};
    std::array<bool, 64> SearchTitles{};
    int32_t SearchMissingType = MissingParent;
};

// The 1-based position of the search text in `field`, 0 when it is not
// there. With `wholeWord`, the text must stand between blanks or the field's
// ends, and the position is that of the blank before it in the field with a
// blank put before it; a starts-with test, which asks for position 1, then
// means that the field begins with the whole word. With `anyInformation`
// the text is not looked at: 1 for a filled-in field, else 0. An empty
// search text is found nowhere.
int32_t MatchSearchText(const SearchCriterion& criterion, std::string_view field, bool anyInformation, bool wholeWord);

// True when the animal meets the criterion. An animal without a name never
// does; a kind outside 0 to 20, or a missing item outside 0 to 11, gives
// false, as does any failure while the animal is tested.
bool CheckAnimalForInclusion(const SearchCriterion& criterion, const TDog& animal, bool anyInformation, bool wholeWord);
