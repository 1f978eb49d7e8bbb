/*
 * Splits a total into generation sizes in proportion to powers of 1.125, corrects the rounding
 * until the sizes add up exactly, and then halves each size into the sexes.
 */
#include "tools/generation_plan.h"

#include <algorithm>
#include <cmath>

GenerationPlan PlanGenerations(int32_t animals, int32_t generations)
{
    GenerationPlan plan;
    if (animals <= 0)
        return plan;
    const int32_t count = std::clamp(animals / 2, 1, std::max(generations, 1));
    std::vector<double> weights;
    double total = 0;
    for (int32_t g = 0; g < count; ++g)
        total += weights.emplace_back(std::pow(1.125, g));
    int32_t placed = 0;
    for (int32_t g = 0; g < count; ++g) {
        // Five animals make two generations: the shares 2.35 and 2.64 both truncate to 2, and the
        // one left over goes to the youngest, giving sizes 2 and 3 with 1 and 2 males.
        const int32_t share = static_cast<int32_t>(animals * weights[static_cast<size_t>(g)] / total);
        placed += plan.animals.emplace_back(std::max(share, std::min(2, animals)));
    }
    // What rounding left over, or took too much, goes to or comes from the
    // youngest generations first, keeping two in each.
    for (int32_t g = count - 1; placed != animals; g = g == 0 ? count - 1 : g - 1) {
        int32_t& size = plan.animals[static_cast<size_t>(g)];
        if (placed < animals) {
            ++size;
            ++placed;
        } else if (size > 2) {
            --size;
            --placed;
        }
    }
    for (const int32_t size : plan.animals)
        plan.males.push_back((size + 1) / 2);
    return plan;
}
