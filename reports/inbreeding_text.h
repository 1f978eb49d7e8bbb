// How every window and report shows a coefficient of inbreeding: the
// fraction as a percentage with 4 decimals and at most 6 significant digits.
#pragma once

#include "reports/inbreeding_calculation.h"

#include <cstdint>
#include <string>

// "3.1250%" for 0.03125.
std::string InbreedingPercentText(double fraction);
// "12 Generation COI: 3.1250%".
std::string GenerationCoiText(int32_t generations, double fraction);
// As above; a result without a number gives "12 Generation COI: unavailable".
std::string GenerationCoiText(int32_t generations, const InbreedingResult& result);
