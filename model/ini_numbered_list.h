// A numbered list in a section of an INI file: "Count", then <key>1 to
// <key><Count>, as the shipped ".sup" files hold them.
#pragma once

#include "model/ini_file.h"

#include <cstdint>
#include <string>
#include <vector>

// The section's "Count", never negative and never above its number of keys,
// so that a damaged count cannot make a reader run on.
int32_t NumberedItemCount(const IniFile& ini, const char* section);

// <key><n> of the section; empty when missing.
std::string NumberedItem(const IniFile& ini, const char* section, const char* key, int32_t n);

std::vector<std::string> ReadNumberedList(const IniFile& ini, const char* section, const char* key);
