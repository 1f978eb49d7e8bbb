// The criterion of the database search and the report's title, from the
// values of the search dialog.
#pragma once

#include "model/calendar_date.h"
#include "model/pub_date.h"
#include "reports/search_predicate.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Day numbers of the birth fields' range: 1 January 1600 to 31 December 3999.
constexpr STDate kFirstBirthField = 0;
constexpr STDate kLastBirthField = 876581;

struct SearchDialogValues {
    int32_t kind = SearchEveryAnimal;
    int32_t missing = MissingParent;
    std::string text{};
    bool anyInformation = false;
    // "Case Sensitive Search" counts only while it is shown.
    bool caseSensitiveShown = false;
    bool caseSensitive = false;
    // The birth fields, kNoDate when empty.
    STDate born1 = kNoDate;
    STDate born2 = kNoDate;
    // The publication fields as read, kPubDateNone when empty.
    PubDate published1 = kPubDateNone;
    PubDate published2 = kPubDateNone;
    // Indexed by title 1 to 63 and clearance 1 to 6; entry 0 unused.
    std::array<bool, 64> titles{};
    std::array<bool, 7> clearances{};
    // The headings of the ticked clearances, in order (the title of kind 13).
    std::vector<std::string> tickedClearanceHeadings{};
    // The name of the breed's foreign-championship title (kind 17).
    std::string foreignTitleName{};
    // Customization bit 33: kind 15 is not offered and sets nothing.
    bool noStudBook = false;
};

struct SearchSetting {
    SearchCriterion criterion{};
    // Empty when the search sets none (kind 15 without the stud book): the
    // previous title stays.
    std::string title{};
    // What the birth fields show afterwards (kind 14): a field left empty
    // takes the bound it stands for.
    STDate born1 = kNoDate;
    STDate born2 = kNoDate;
};

// `today` gives the month up to which kinds 15 and 16 search when both
// publication fields are empty. A kind 15 or 16 search with only its upper
// date searches from the first date there is (1), so that animals never
// published are not found.
SearchSetting SetSearchCriteria(const SearchDialogValues& values, STDate today);
