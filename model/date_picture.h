// Dates as text by picture mask. Mask letters (a run of one letter is one
// field; its length is the field's width):
//   D d  day           M m  month number   upper case pads with '0',
//   Y y  year          N n  month name     lower case with blanks;
//                                          N gives the name in capitals
//   /    the date separator of the regional settings
//   \x   the character x itself
// Any other character stands for itself. A year field narrower than four
// places shows the last digits of the year.
#pragma once

#include <array>
#include <string>
#include <string_view>

// The regional date settings the masks come from (see date_masks.h).
// Formats use the letters d, M, y of the system's date formats; text is
// Windows-1252 bytes.
struct DateLocale {
    std::string shortDateFormat = "M/d/yyyy";
    std::string longDateFormat = "dddd, MMMM d, yyyy";
    char dateSeparator = '/';
    std::array<std::string, 12> monthNames = {"January", "February", "March",     "April",   "May",      "June",
                                              "July",    "August",   "September", "October", "November", "December"};
};

struct DateParts {
    int day = 0;
    int month = 0;
    int year = 0;
};

// The date (assumed valid) written with the mask. With `packBlanks` the
// blanks that pad a field are left out, so "nnnnnnnnn dd, yyyy" writes
// "May 5, 1990".
std::string FormatDateByMask(const DateParts& date, std::string_view mask, const DateLocale& locale, bool packBlanks);

// The mask with every date letter blanked and each '/' written as the date
// separator: what an invalid date shows as.
std::string BlankedDateMask(std::string_view mask, const DateLocale& locale);

// Reads the text positionally: it must be as long as the mask writes, and
// each field is taken from the places of its letters (blanks around a number
// or name allowed). A mask without a day or month field reads day or month 1;
// one without a year reads nothing. The year is returned as written; whether
// the date exists is the caller's test.
bool ReadDateByMask(std::string_view text, std::string_view mask, const DateLocale& locale, DateParts& date);
