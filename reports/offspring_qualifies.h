// The restriction of the producer and descendant reports: an offspring
// counts when it holds one of the ticked titles or clearances, or, with
// foreign titles included, a foreign championship.
#pragma once

#include "model/dog.h"

#include <cstdint>
#include <vector>

struct TitleRestriction {
    // Title numbers (1 to 63) and clearance numbers (1 to 6) ticked, each in
    // ascending order.
    std::vector<int32_t> titles{};
    std::vector<int32_t> clearances{};
    // A foreign country filled in counts when the first ticked title is the
    // breed's foreign championship.
    bool includeForeign = false;

    size_t Ticked() const { return titles.size() + clearances.size(); }
    int32_t FirstTitle() const { return titles.empty() ? 0 : titles.front(); }
    int32_t FirstClearance() const { return clearances.empty() ? 0 : clearances.front(); }
};

// A title held without a date (1) counts: only a date of 0 or less does not.
// `foreignTitle` is the breed's foreign-championship title.
bool OffspringQualifies(const TDog& child, const TitleRestriction& restriction, int32_t foreignTitle);
