/*
 * Converts between points and pixels through one rounding division: 12 points at 96 dpi give 16
 * pixels, and these give 12 points back.
 */
#include "reports/chart_drawing.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int32_t kPointsPerInch = 72;

} // namespace

int32_t MulDiv(int64_t a, int64_t b, int64_t c)
{
    if (c == 0)
        return 0;
    const int64_t product = a * b;
    const bool negative = (product < 0) != (c < 0);
    // Half the divisor is added because integer division truncates: 5 / 2 becomes (5 + 1) / 2 = 3,
    // and -5 / 2 becomes -3.
    const int64_t magnitude = (std::abs(product) + std::abs(c) / 2) / std::abs(c);
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

int32_t FontSize(const ChartFont& font, int32_t dpi)
{
    return MulDiv(font.height, kPointsPerInch, dpi);
}

void SetFontSize(ChartFont& font, int32_t size, int32_t dpi)
{
    font.height = std::max(1, MulDiv(size, dpi, kPointsPerInch));
}
