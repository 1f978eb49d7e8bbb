// Calendar dates (birth, death, revision) are day numbers: day 0 is
// 1 January 1600 in the Gregorian calendar, 31 December 3999 is day 876581,
// and -1 means no date.
#pragma once

#include <cstdint>

using STDate = int32_t;
constexpr STDate kNoDate = -1;
constexpr int32_t kFirstDateYear = 1600;
constexpr int32_t kLastDateYear = 3999;

// A year from 0 to 99 is resolved with `epoch` (a four-digit pivot such as
// 1910: 5 becomes 2005, 15 becomes 1915). An invalid date gives kNoDate.
STDate EncodeDayNumber(int32_t day, int32_t month, int32_t year, int32_t epoch);

// A number outside the valid range (kNoDate included) gives 0, 0, 0.
void DecodeDayNumber(STDate date, int32_t& day, int32_t& month, int32_t& year);

// Today in the local time zone.
STDate TodayDayNumber();

// A two-digit year to four digits with the `Epoch` pivot: 1900 is added to a
// year below 100, and another 100 when the year as given is below `Epoch`.
int32_t ExpandYear(int32_t year);
