// The main data file of the Alfirin set (".dbw"), one line of 17 fields per
// exported animal, and its line index (".ixw").
#pragma once

#include "exchange/alfirin/alfirin_data.h"

#include <string>
#include <string_view>
#include <vector>

class ExchangeProgress;

// identifier|name|birth date|sire|dam|photo|titles before|registration|
// description|sex|titles after|||extra 1|extra 2|extra 3|extra 4; an unknown
// parent is an empty field.
std::string AlfirinMainDataLine(const AlfirinData& record);

// False when the user stopped it; a failed write raises.
bool WriteAlfirinMainData(const std::vector<AlfirinData>& records, const std::string& mainDataPath,
                          const std::string& lineIndexPath, std::string_view lineEnd, ExchangeProgress& progress);
