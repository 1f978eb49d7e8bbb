// The four date masks of the program, built from the regional date formats:
// the short mask with day and month in two places and a four-digit year, the
// long mask with full month names and no day of the week, and both again
// with the day removed (the month-and-year masks of publication dates).
#pragma once

#include "model/date_picture.h"

#include <string>
#include <string_view>

// The locale with a short format that a picture mask can take: one that
// spells the month, or whose day, month and year are not joined by one
// separator character, gives way to the numeric format in the same order
// with '/' as separator ("d MMM yyyy" becomes "dd/MM/yyyy"). Typed dates
// then never depend on month names, and "/" in a mask stays one character.
DateLocale WithNumericShortDate(const DateLocale& locale);

// From the short format as WithNumericShortDate leaves it.
std::string BuildShortDateMask(const DateLocale& locale);
std::string BuildLongDateMask(const DateLocale& locale);

// The first "DD/" removed, else the first "/DD"; letter case ignored.
std::string ShortMaskWithoutDay(std::string_view mask);
// The first "DD," removed, else the first " DD"; letter case ignored; then
// runs of blanks become one blank.
std::string LongMaskWithoutDay(std::string_view mask);
