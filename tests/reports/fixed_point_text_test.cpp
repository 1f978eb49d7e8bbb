/*
 * Checks how a double is written when both a number of decimals and a number of significant digits
 * limit it. The coarser limit sets the rounding, while the decimals alone set how many places are
 * printed.
 */
#include "reports/fixed_point_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

TEST(FixedPointText, RoundsToDecimalsOrSignificantDigitsWhicheverKeepsFewer)
{
    struct Case {
        double value;
        int decimals;
        int significant;
        const char* text;
    } cases[] = {
        {123.456789, 4, 6, "123.4570"},
        {0.78125, 4, 6, "0.7813"}, // an exact half rounds away from zero
        {3.125, 4, 6, "3.1250"},
        {100, 4, 6, "100.0000"},
        {25, 4, 6, "25.0000"},
        {0, 4, 6, "0.0000"},
        {0.00004999, 4, 6, "0.0000"},
        {0.00005, 4, 6, "0.0001"}, // 5e-5 lies above the half in binary
        {0.00390625, 4, 6, "0.0039"},
        {99999.95, 4, 6, "99999.9000"}, // just below the half in binary
        {99999.96, 4, 6, "100000.0000"},
        {1234567.8, 4, 6, "1234570.0000"},
        {-0.78125, 4, 6, "-0.7813"},
        {-0.00001, 4, 6, "0.0000"},
        {37.5, 3, 5, "37.500"},
        {1.5625, 3, 5, "1.563"},
        {0.1 + 0.2, 3, 5, "0.300"},
        {12.5, 0, 5, "13"},
        {std::ldexp(1.0, -40), 4, 6, "0.0000"},
    };
    // With 4 decimals and 6 digits, 123.456789 is rounded to 123.457 and then filled up to
    // 123.4570. A negative value that rounds to zero loses its sign.
    for (const Case& c : cases)
        EXPECT_EQ(FixedPointText(c.value, c.decimals, c.significant), c.text) << c.value;
    EXPECT_EQ(FixedPointText(1e300, 2, 3), "1" + std::string(300, '0') + ".00");
}
