// The four date masks of the program, built from the regional date formats:
// the short mask with day and month in two places and a four-digit year, the
// long mask with full month names and no day of the week, and both again
// with the day removed (the month-and-year masks of publication dates).
#pragma once

#include "model/date_picture.h"

#include <string>
#include <string_view>

std::string BuildShortDateMask(const DateLocale& locale);
std::string BuildLongDateMask(const DateLocale& locale);

// The first "DD/" removed, else the first "/DD"; letter case ignored.
std::string ShortMaskWithoutDay(std::string_view mask);
// The first "DD," removed, else the first " DD"; letter case ignored; then
// runs of blanks become one blank.
std::string LongMaskWithoutDay(std::string_view mask);
