// What an animal's titles are built from, kept in two SQLite columns: the
// 64 title dates as a blob of 16-bit values and the 25 countries joined by
// the unit separator. A reference that reads them back into an animal
// object builds its titles by the same rules as the data set does.
#pragma once

#include "model/dog.h"

#include <cstdint>
#include <string>

inline std::string TitleDatesColumn(const TDog& dog)
{
    std::string bytes;
    for (int32_t which = 0; which < 64; ++which) {
        const auto date = static_cast<uint16_t>(dog.GetTitleDate(which));
        bytes += static_cast<char>(date & 0xFF);
        bytes += static_cast<char>(date >> 8);
    }
    return bytes;
}

inline std::string CountriesColumn(const TDog& dog)
{
    std::string text;
    for (int32_t which = 1; which <= 25; ++which)
        text += dog.GetCountry(which) + '\x1f';
    return text;
}

// Sets the title dates and countries of the two columns into `dog`.
inline void LoadTitleColumns(TDog& dog, const std::string& dates, const std::string& countries)
{
    for (int32_t which = 0; which < 64; ++which)
        dog.SetTitleDate(which, static_cast<PubDate>(static_cast<uint8_t>(dates[2 * which]) |
                                                     static_cast<uint8_t>(dates[2 * which + 1]) << 8));
    size_t from = 0;
    for (int32_t which = 1; which <= 25; ++which) {
        const size_t to = countries.find('\x1f', from);
        dog.SetCountry(which, countries.substr(from, to - from));
        from = to + 1;
    }
}
