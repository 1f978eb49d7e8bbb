// Numbered items of a settings section: "Count", then "<key> 1" to
// "<key> Count". The settings files of data sets and the kennel-club defaults
// keep their lists this way.
#pragma once

#include "model/ini_file.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The section's "Count", never negative and never above its number of keys,
// so that a damaged count cannot make a reader run on.
int32_t NumberedItemCount(const IniFile& ini, std::string_view section);

// The value of "<key> n"; empty when missing.
std::string NumberedItem(const IniFile& ini, std::string_view section, std::string_view key, int32_t n);

std::vector<std::string> ReadNumberedList(const IniFile& ini, std::string_view section, std::string_view key);
