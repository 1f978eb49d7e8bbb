/*
 * Builds the version line; the blank before the first number comes from kVersionMarker itself.
 */
#include "exchange/sequential/sequential_format.h"

std::string SequentialVersionLine(int32_t formatVersion, int32_t indexVersion)
{
    return std::string(kSequentialProductName) + " Data " + kVersionMarker + std::to_string(formatVersion) + "." +
           std::to_string(indexVersion);
}
