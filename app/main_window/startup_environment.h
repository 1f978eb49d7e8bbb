// What the program's start-up state needs from this platform: the program
// and documents folders, the home and temporary folders, and the regional
// date settings the date masks come from.
#pragma once

#include "model/common_routines.h"

class QLocale;

StartupEnvironment QtStartupEnvironment();

// The locale's short and long date formats, its date separator (the first
// character of the short format that is not a date letter) and its month
// names. A locale whose formats or names Windows-1252 cannot hold gives the
// US English settings.
DateLocale QtDateLocale(const QLocale& locale);
