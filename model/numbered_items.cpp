/*
 * Reads numbered lists from a settings section, looping up to the bounded count.
 */
#include "model/numbered_items.h"

#include <algorithm>

int32_t NumberedItemCount(const IniFile& ini, std::string_view section)
{
    const auto keys = static_cast<int32_t>(ini.ReadSection(section).size());
    return std::clamp(ini.ReadInteger(section, "Count", 0), 0, keys);
}

std::string NumberedItem(const IniFile& ini, std::string_view section, std::string_view key, int32_t n)
{
    // The number is appended directly, so a blank between them must come with key: "Item " and 3
    // read "Item 3".
    return ini.ReadString(section, std::string(key) + std::to_string(n), "");
}

std::vector<std::string> ReadNumberedList(const IniFile& ini, std::string_view section, std::string_view key)
{
    std::vector<std::string> values;
    // Missing numbers are not skipped, so values[n - 1] is item n.
    for (int32_t n = 1, count = NumberedItemCount(ini, section); n <= count; ++n)
        values.push_back(NumberedItem(ini, section, key, n));
    return values;
}
