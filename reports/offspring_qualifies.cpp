/*
 * Tests one offspring against the ticked titles, then the clearances, then the foreign countries,
 * and stops at the first that holds; with nothing ticked, none qualifies.
 */
#include "reports/offspring_qualifies.h"

#include <algorithm>

namespace {

constexpr int32_t kOffspringForeignCountries = Layout(DogField::Country).count;

} // namespace

bool OffspringQualifies(const TDog& child, const TitleRestriction& restriction, int32_t foreignTitle)
{
    const auto& titles = restriction.titles;
    if (std::any_of(titles.begin(), titles.end(), [&](int32_t title) { return child.GetTitleDate(title) > 0; }))
        return true;
    const auto& clearances = restriction.clearances;
    if (std::any_of(clearances.begin(), clearances.end(),
                    [&](int32_t clearance) { return !child.GetClearance(clearance).empty(); }))
        return true;
    // Without the test for 0, an empty title list would match a `foreignTitle` of 0 and let the
    // countries count.
    if (!restriction.includeForeign || restriction.FirstTitle() == 0 || restriction.FirstTitle() != foreignTitle)
        return false;
    for (int32_t country = 1; country <= kOffspringForeignCountries; ++country) {
        if (!child.GetCountry(country).empty())
            return true;
    }
    return false;
}
