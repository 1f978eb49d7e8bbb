/*
 * Formats a coefficient in layers, so that both captions share one percentage format.
 */
#include "reports/inbreeding_text.h"

#include "reports/fixed_point_text.h"

std::string InbreedingPercentText(double fraction)
{
    return FixedPointText(fraction * 100, 4, 6) + "%";
}

std::string GenerationCoiText(int32_t generations, double fraction)
{
    return std::to_string(generations) + " Generation COI: " + InbreedingPercentText(fraction);
}

std::string GenerationCoiText(int32_t generations, const InbreedingResult& result)
{
    // Tested first, since a cancelled or failed result may still hold the default 0, which would
    // read as a real coefficient.
    if (!result.Ok())
        return std::to_string(generations) + " Generation COI: unavailable";
    return GenerationCoiText(generations, result.value);
}
