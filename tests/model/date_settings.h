// Sets the regional date settings and the year pivot for one test and puts
// the previous ones back afterwards.
#pragma once

#include "model/common_routines.h"
#include "model/pub_date.h"

class ScopedDateSettings {
public:
    explicit ScopedDateSettings(const DateLocale& locale, int32_t epoch = 10)
        : savedLocale_(SystemDateLocale), savedEpoch_(Epoch)
    {
        SetSystemDateLocale(locale);
        Epoch = epoch;
    }
    ~ScopedDateSettings()
    {
        SetSystemDateLocale(savedLocale_);
        Epoch = savedEpoch_;
    }
    ScopedDateSettings(const ScopedDateSettings&) = delete;
    ScopedDateSettings& operator=(const ScopedDateSettings&) = delete;

private:
    DateLocale savedLocale_;
    int32_t savedEpoch_;
};

// A publication month as stored: months counted from 1880.
constexpr PubDate MonthOf(int month, int year)
{
    return static_cast<PubDate>((year - 1880) * 100 + month);
}

inline DateLocale LocaleWith(const char* shortFormat, const char* longFormat, char separator)
{
    DateLocale locale;
    locale.shortDateFormat = shortFormat;
    locale.longDateFormat = longFormat;
    locale.dateSeparator = separator;
    return locale;
}
