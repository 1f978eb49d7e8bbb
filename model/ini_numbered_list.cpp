/*
 * Reads lists whose items are keyed by a name and a number from 1: the bounded count sets the
 * loop, and a missing number yields an empty entry.
 */
#include "model/ini_numbered_list.h"

#include <algorithm>

int32_t NumberedItemCount(const IniFile& ini, const char* section)
{
    const auto keys = static_cast<int32_t>(ini.ReadSection(section).size());
    // Count is itself among the keys, so Count=900 over three items gives 4.
    return std::clamp(ini.ReadInteger(section, "Count", 0), 0, keys);
}

std::string NumberedItem(const IniFile& ini, const char* section, const char* key, int32_t n)
{
    return ini.ReadString(section, key + std::to_string(n), "");
}

std::vector<std::string> ReadNumberedList(const IniFile& ini, const char* section, const char* key)
{
    std::vector<std::string> values;
    for (int32_t n = 1, count = NumberedItemCount(ini, section); n <= count; ++n)
        values.push_back(NumberedItem(ini, section, key, n));
    return values;
}
