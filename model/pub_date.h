// Publication dates (stud-book publication and title dates) are 16-bit
// values: (year - 1880) * 100 + month for a month of a year, with month 0 for
// a year alone. 0 means no date and 1 means held without a known date, so
// January 1880 and the year 1880 alone cannot be stored. Years run to 2207:
// December 2207 is 32712.
#pragma once

#include "model/calendar_date.h"

#include <cstdint>
#include <string>
#include <string_view>

using PubDate = int16_t;
constexpr PubDate kPubDateNone = 0;
constexpr PubDate kPubDateHeld = 1;
constexpr int32_t kFirstPubYear = 1880;
constexpr int32_t kLastPubYear = 2207;

// The month and year of a calendar date. A date that no publication date can
// hold (before February 1880, after 2207) gives kPubDateNone. A number that
// is not a calendar date at all (kNoDate included) throws ModelError.
PubDate STDate_To_PubDate(STDate date);

// Empty for no date; "- Yes -" for a date held without a value when
// `showYes`, else empty; the year alone as four digits; otherwise the month
// written with the mask (a month-and-year mask such as ShortDateMaskNoDay),
// or the blanked mask when the value holds no valid month.
std::string PubDate_To_String(PubDate date, std::string_view mask, bool showYes);

// Reads a month and year in the order of ShortDateMaskNoDay (at most 11
// characters are looked at): "12/1990", "5/90", the year "1990" alone; an
// empty text gives no date, and "1", "- Yes -" or a text beginning with Y
// gives held. Two-digit years go through ExpandYear. On false the value is
// left as it was.
bool ShortDateStr_To_PubDate(PubDate& date, std::string_view text);
