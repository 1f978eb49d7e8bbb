/*
 * Converts between calendar dates and day numbers by integer arithmetic. Encoding and decoding
 * both count years from 1 March, so a leap day falls last, and they must stay exact inverses.
 * January and February 1600 come before the first such year and are handled apart in both.
 */
#include "model/calendar_date.h"

#include "model/common_routines.h"

#include <ctime>

namespace {

constexpr STDate kLastDayNumber = 876581;
constexpr int32_t kDaysIn400Years = 146097;

bool IsLeapYear(int32_t year)
{
    return year % 4 == 0 && year % 4000 != 0 && (year % 100 != 0 || year % 400 == 0);
}

int32_t DaysInMonth(int32_t month, int32_t year)
{
    static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

} // namespace

STDate EncodeDayNumber(int32_t day, int32_t month, int32_t year, int32_t epoch)
{
    if (year >= 0 && year < 100) {
        const int32_t asGiven = year;
        year += (epoch / 100) * 100;
        if (asGiven < epoch % 100)
            year += 100;
    }
    // The month is tested before DaysInMonth runs, since that indexes its table with month - 1.
    if (year < kFirstDateYear || year > kLastDateYear || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(month, year))
        return kNoDate;
    if (year == kFirstDateYear && month <= 2)
        return month == 1 ? day - 1 : day + 30;
    // Months counted from March, so that the leap day ends the year.
    if (month > 2) {
        month -= 3;
    } else {
        month += 9;
        --year;
    }
    year -= kFirstDateYear;
    // (153 * month + 2) / 5 gives the days before a March-based month: 31 for April, 61 for May.
    // Adding 59 makes 1 March 1600 day 60.
    return ((year / 100) * kDaysIn400Years) / 4 + ((year % 100) * 1461) / 4 + (153 * month + 2) / 5 + day + 59;
}

void DecodeDayNumber(STDate date, int32_t& day, int32_t& month, int32_t& year)
{
    day = month = year = 0;
    if (date < 0 || date > kLastDayNumber)
        return;
    if (date < 60) {
        year = kFirstDateYear;
        month = date < 31 ? 1 : 2;
        day = date < 31 ? date + 1 : date - 30;
        return;
    }
    // 1 March 1600 starts a 400-year cycle of the March-based calendar.
    const int32_t days = date - 60;
    const int32_t cycle = days / kDaysIn400Years;
    const int32_t dayOfCycle = days % kDaysIn400Years;
    // The corrections keep a leap day in the year it ends: dayOfCycle 1460, 29 February 1604,
    // gives 1459 / 365 = 3, not 4.
    const int32_t yearOfCycle = (dayOfCycle - dayOfCycle / 1460 + dayOfCycle / 36524 - dayOfCycle / 146096) / 365;
    const int32_t dayOfYear = dayOfCycle - (365 * yearOfCycle + yearOfCycle / 4 - yearOfCycle / 100);
    const int32_t marchMonth = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * marchMonth + 2) / 5 + 1;
    month = marchMonth < 10 ? marchMonth + 3 : marchMonth - 9;
    year = kFirstDateYear + cycle * 400 + yearOfCycle + (month <= 2 ? 1 : 0);
}

STDate TodayDayNumber()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_mon counts from 0 and tm_year from 1900; with a full year the epoch goes unused.
    return EncodeDayNumber(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, 0);
}

int32_t ExpandYear(int32_t year)
{
    int32_t result = year < 100 ? year + 1900 : year;
    if (year < Epoch)
        result += 100;
    return result;
}
