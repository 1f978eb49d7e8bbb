/*
 * Turns a position into a whole percent, dropping the fraction: 2 of 3 gives 66.
 */
#include "app/common/meter_percent.h"

#include <algorithm>

int MeterPercent(std::int64_t position, std::int64_t total)
{
    if (total == 0 || position > total)
        return 100;
    return static_cast<int>(std::clamp<std::int64_t>(position * 100 / total, 0, 100));
}
