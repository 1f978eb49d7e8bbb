// Figures in fixed-point notation, as every report writes them.
#pragma once

#include <string>

// `value` rounded to `decimals` places, or to `significant` digits when that
// keeps fewer places, then padded with zeros to `decimals` places:
// 123.456789 with 4 and 6 gives "123.4570". Halves round away from zero,
// judged on the exact binary value (0.78125 gives "0.7813").
std::string FixedPointText(double value, int decimals, int significant);
