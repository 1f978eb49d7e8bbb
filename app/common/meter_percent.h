// The percent a meter shows for a position out of a total.
#pragma once

#include <cstdint>

// (position × 100) div total, the product taken in 64 bits; a total of 0 or
// a position past the total shows a full meter. Always within 0 to 100.
int MeterPercent(std::int64_t position, std::int64_t total);
