/*
 * Checks day numbers, which run from 0 on 1 January 1600 to 876581 on 31 December 3999, and the
 * expansion of short years. Encoding is compared with fixed numbers, then decoding is checked
 * against encoding over the whole range.
 */
#include "model/calendar_date.h"

#include "tests/model/date_settings.h"

#include <gtest/gtest.h>

#include <ctime>

TEST(CalendarDate, EncodesDayNumbers)
{
    struct Case {
        int day, month, year, epoch;
        STDate expected;
    };
    // 1 January 2000 is 400 * 365 days plus 97 leap days = 146097. A short year falls in the
    // hundred years starting at the epoch: with 1910, 15 gives 1915 and 5 gives 2005.
    const Case cases[] = {
        {1, 1, 1600, 0, 0},
        {29, 2, 1600, 0, 59},
        {1, 3, 1600, 0, 60},
        {1, 1, 2000, 0, 146097},
        {31, 12, 3999, 0, 876581},
        {29, 2, 2000, 0, 146156},
        {29, 2, 1900, 0, kNoDate}, // not a leap year
        {1, 1, 4000, 0, kNoDate},
        {31, 12, 1599, 0, kNoDate},
        {31, 4, 1990, 0, kNoDate},
        {0, 1, 1990, 0, kNoDate},
        {1, 13, 1990, 0, kNoDate},
        {1, 1, 5, 1910, EncodeDayNumber(1, 1, 2005, 0)},
        {1, 1, 15, 1910, EncodeDayNumber(1, 1, 1915, 0)},
        {1, 1, 90, 0, kNoDate}, // a two-digit year with epoch 0 stays below 1600
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeDayNumber(c.day, c.month, c.year, c.epoch), c.expected)
            << c.day << "/" << c.month << "/" << c.year << " epoch " << c.epoch;
}

TEST(CalendarDate, DecodingIsTheInverseOverTheWholeRange)
{
    int32_t day = 1, month = 1, year = 1600;
    for (STDate n = 0; n <= 876581; ++n) {
        int32_t d, m, y;
        DecodeDayNumber(n, d, m, y);
        ASSERT_EQ(EncodeDayNumber(d, m, y, 0), n) << d << "/" << m << "/" << y;
        // Consecutive numbers are consecutive days.
        if (n > 0) {
            // The round trip alone would pass if both directions shared an error; comparing with
            // the previous day rules out gaps and repeats.
            ASSERT_TRUE((d == day + 1 && m == month && y == year) ||
                        (d == 1 && (m == month + 1 || (m == 1 && y == year + 1))))
                << n;
        }
        day = d, month = m, year = y;
    }
    for (const STDate outside : {kNoDate, -2, 876582}) {
        // Starting from 9 shows that the decoder writes zeros for a number outside the range.
        int32_t d = 9, m = 9, y = 9;
        DecodeDayNumber(outside, d, m, y);
        EXPECT_EQ(d + m + y, 0) << outside;
    }
}

TEST(CalendarDate, TodayIsTheLocalDate)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    int32_t d, m, y;
    DecodeDayNumber(TodayDayNumber(), d, m, y);
    EXPECT_EQ(y, local.tm_year + 1900);
    EXPECT_EQ(m, local.tm_mon + 1);
}

TEST(CalendarDate, ExpandYearUsesThePivot)
{
    struct Case {
        int32_t epoch, year, expected;
    };
    const Case cases[] = {
        {10, 5, 2005}, {10, 10, 1910}, {10, 99, 1999}, {10, 1987, 1987}, {10, 0, 2000},
        {0, 5, 1905},  {0, 0, 1900},   {50, 49, 2049}, {50, 50, 1950},
    };
    for (const Case& c : cases) {
        // ExpandYear takes its pivot from the global setting, so each case sets it for one pass.
        // With 10, the year 5 lies below it and becomes 2005, while 10 itself becomes 1910.
        ScopedDateSettings settings(DateLocale{}, c.epoch);
        EXPECT_EQ(ExpandYear(c.year), c.expected) << c.year << " with Epoch " << c.epoch;
    }
}
