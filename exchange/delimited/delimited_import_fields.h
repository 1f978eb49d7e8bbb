// What the delimited import offers: the program fields a file's columns can
// feed, named by the delimited header texts, and the date formats a file's
// birth and death dates may be written in.
#pragma once

#include "exchange/delimited/delimited_headers.h"

#include <optional>
#include <string>
#include <vector>

class BreedSettings;

// In the order the import lists them: the animal's own fields, the sire's
// and dam's name, registration number and publication date, breeder and
// owner, the non-empty medical headings, and the short date name of each
// title with an abbreviation. The alternate registration only for a breed
// with dual registration.
std::vector<DelimitedColumn> ImportFieldColumns(const BreedSettings& settings);

// The fields whose values take the "Name Capitalization" case: names,
// breeder, owner and description.
bool TakesNameCase(DelimitedColumn column);

// The six date formats of the dialog, month first, day first, and day with
// the month's name, each with four and with two digits of the year.
inline constexpr int kDelimitedDateFormats = 6;

// Format `format` as the dialog shows it, written with `separator`.
std::string DateFormatText(int format, char separator);
// The same as a date mask for ConvertDateField: the separator stands for
// itself, whatever the regional settings.
std::string DateFormatMask(int format, char separator);

// A format with the separator it is written with.
struct DateFormatChoice {
    int format = 0;
    char separator = '/';
};

// The format that a birth or death column of a header names, as the export
// writes it ("Birth (DD/MM/YYYY)"): the first such column that names one of
// the six formats, in either case. None when no column does.
std::optional<DateFormatChoice> DateFormatOfHeader(const std::vector<std::string>& names);
