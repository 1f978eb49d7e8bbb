/*
 * Packs calendar dates and typed text into the 16-bit publication value and turns that value back
 * into text. Both ways in end in the same sum, (year - kFirstPubYear) * 100 + month, and the way
 * out splits it again by division and remainder. The sums 0 and 1 already have special meanings,
 * so each way in keeps real dates off them. Unreadable text is refused with false, while a number
 * that is no calendar date throws.
 */
#include "model/pub_date.h"

#include "model/common_routines.h"
#include "model/model_error.h"
#include "model/text_basics.h"

namespace {

constexpr size_t kMaxDateText = 11;

} // namespace

PubDate STDate_To_PubDate(STDate date)
{
    int32_t day, month, year;
    DecodeDayNumber(date, day, month, year);
    if (year == 0) {
        throw ModelError("function STDate_To_PubDate",
                         ": Date = " + std::to_string(date) + "\n Day = " + std::to_string(day) +
                             " Month = " + std::to_string(month) + " Year = " + std::to_string(year));
    }
    // January 1880 would pack to 1, the held value, so it gives no date; February 1880 packs to 2
    // and is the first to fit.
    if (year > kLastPubYear || (year == kFirstPubYear && month == 1) || year < kFirstPubYear)
        return kPubDateNone;
    return static_cast<PubDate>((year - kFirstPubYear) * 100 + month);
}

std::string PubDate_To_String(PubDate date, std::string_view mask, bool showYes)
{
    if (date == kPubDateNone)
        return {};
    if (date == kPubDateHeld)
        return showYes ? "- Yes -" : "";
    const int32_t month = date % 100;
    const int32_t year = date / 100 + kFirstPubYear;
    // The remainder takes the sign of the value: -5 gives month -5 and 1250 gives month 50, and
    // both show the blanked mask.
    if (month < 0 || month > 12)
        return BlankedDateMask(mask, SystemDateLocale);
    // Day and month 1 only complete the date, since the mask shows nothing but the year: 11000
    // gives 1990.
    if (month == 0)
        return FormatDateByMask({1, 1, year}, "yyyy", SystemDateLocale, true);
    return FormatDateByMask({1, month, year}, mask, SystemDateLocale, true);
}

bool ShortDateStr_To_PubDate(PubDate& date, std::string_view text)
{
    // The cut comes before the trim, so leading blanks use up some of the 11 characters.
    std::string s(TrimText(text.substr(0, kMaxDateText)));
    if (s.empty()) {
        date = kPubDateNone;
        return true;
    }
    if (s == "1" || s == "- Yes -" || s[0] == 'y' || s[0] == 'Y') {
        date = kPubDateHeld;
        return true;
    }
    // Also keeps s[1] below within the text.
    if (s.size() <= 2)
        return false;
    const char separator = SystemDateLocale.dateSeparator;
    if (s[1] == separator)
        s = ("0" + s).substr(0, kMaxDateText);

    const size_t cut = s.find(separator);
    std::string_view monthText, yearText;
    // A text without a separator is a year alone in either order, so that
    // the year this routine's counterpart writes reads back.
    if (cut == std::string::npos) {
        yearText = s;
        monthText = "0";
    } else if (UpperAscii(ShortDateMaskNoDay).starts_with("YYYY")) {
        yearText = std::string_view(s).substr(0, cut);
        monthText = std::string_view(s).substr(cut + 1);
    } else {
        monthText = std::string_view(s).substr(0, cut);
        yearText = std::string_view(s).substr(cut + 1);
    }
    int32_t month, year;
    if (!ReadDecimal(monthText, month) || !ReadDecimal(yearText, year) || month < 0 || month > 12)
        return false;
    if (!((year >= 0 && year <= 99) || (year >= kFirstPubYear && year <= kLastPubYear)))
        return false;
    // Years 0 to 99 passed the check above as short forms, so the expanded year is held to the
    // range again. "12/1990" ends as 110 * 100 + 12 = 11012.
    const int32_t fullYear = ExpandYear(year);
    if (fullYear < kFirstPubYear || fullYear > kLastPubYear)
        return false;
    const int32_t value = (fullYear - kFirstPubYear) * 100 + month;
    // The year 1880 alone and January 1880 would read back as the special values.
    if (value == kPubDateNone || value == kPubDateHeld)
        return false;
    date = static_cast<PubDate>(value);
    return true;
}
