/*
 * Reads a date by its mask, then moves the two-digit year into the hundred years that end with the
 * current one before encoding it.
 */
#include "exchange/kennel_list/kennel_list_dates.h"

#include "model/date_picture.h"

namespace {

// The default locale holds the English month names.
const DateLocale kEnglishDates{};

} // namespace

int32_t ListYear(int32_t twoDigits, int32_t currentYear)
{
    // In 2024, 24 gives 0 years back and stays 2024, while 25 gives 99 and becomes 1925. Adding
    // 100 keeps the remainder from being negative.
    const int32_t back = ((currentYear - twoDigits) % 100 + 100) % 100;
    return currentYear - back;
}

STDate ReadListDate(std::string_view text, std::string_view mask, int32_t currentYear)
{
    DateParts date;
    // ListYear takes two digits only, so a longer year counts as no date.
    if (!ReadDateByMask(text, mask, kEnglishDates, date) || date.year > 99)
        return kNoDate;
    return EncodeDayNumber(date.day, date.month, ListYear(date.year, currentYear), 0);
}

PubDate ReadListPubDate(std::string_view text, std::string_view mask, int32_t currentYear)
{
    if (text == "Y" || text == "- Yes -" || text == "1")
        return kPubDateHeld;
    const STDate day = ReadListDate(text, mask, currentYear);
    return day == kNoDate ? kPubDateNone : STDate_To_PubDate(day);
}

int32_t CurrentYear()
{
    int32_t day = 0;
    int32_t month = 0;
    int32_t year = 0;
    DecodeDayNumber(TodayDayNumber(), day, month, year);
    return year;
}
