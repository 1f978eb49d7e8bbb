// The criteria of the database search as its dialog offers them: per kind
// the text field's label, length and width, the switches beside it, its
// hint, and the data items each found animal is listed with.
#pragma once

#include <cstdint>

struct SearchKindLayout {
    // The field's label; null for the kinds without a text field.
    const char* label;
    int32_t maxLength;
    int32_t width;
    bool wholeWord;
    bool anyInformation;
    bool caseSensitive;
    const char* hint;
    // The criterion's output mask (report_data_items.h).
    uint32_t outputMask;
};

constexpr int32_t kSearchKinds = 21;

// Kind 0 to 20; any other kind gives kind 0's. Kind 7's length depends on
// the kennel club: 11 unless it is "AKC" (`akcChanged` false), then 20.
// Kind 17's label is "Country for " and the name of the foreign
// championship, which the dialog completes.
SearchKindLayout SearchKindLayoutOf(int32_t kind, bool akcChanged);

// The kinds whose text field takes a country abbreviation from the
// country menu.
bool TakesCountry(int32_t kind);
