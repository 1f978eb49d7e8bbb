/*
 * Writes a double in fixed-point notation by rounding its decimal digits as text. ExactDigits lays
 * the whole number out as digits and gives the place of the point. FixedPointText then cuts the
 * digits, carries upward by hand, and puts sign, integer and fraction together. Since the digits
 * are exact, a half is a true half and not the trace of an earlier rounding.
 */
#include "reports/fixed_point_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Every decimal digit of |value|: a double's lowest bit is 2^(exponent-53),
// so that many places show it exactly. A leading "0" leaves room for a carry.
std::string ExactDigits(double value, size_t& pointAt)
{
    int exponent = 0;
    std::frexp(value, &exponent);
    const int places = std::clamp(53 - exponent, 0, 1100);
    // The 400 extra characters hold the integer part (at most 309 digits), the point and the end
    // mark.
    std::vector<char> text(static_cast<size_t>(places) + 400);
    std::snprintf(text.data(), text.size(), "%.*f", places, std::fabs(value));
    std::string digits = "0";
    digits += text.data();
    pointAt = std::min(digits.find('.'), digits.size());
    if (pointAt < digits.size())
        digits.erase(pointAt, 1);
    return digits;
}

} // namespace

std::string FixedPointText(double value, int decimals, int significant)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? "NAN" : value > 0 ? "INF" : "-INF";
    size_t pointAt = 0;
    std::string digits = ExactDigits(value, pointAt);
    const size_t first = digits.find_first_not_of('0');
    if (first != std::string::npos) {
        // Places to keep; negative rounds to tens, hundreds and so on.
        const long leading = static_cast<long>(pointAt) - static_cast<long>(first);
        // For 123.456789 with 4 and 6, three digits lead, so 6 - 3 = 3 places are kept and the cut
        // falls after "0123456".
        const long keep = std::min<long>(decimals, significant - leading);
        const long cut = std::max<long>(0, static_cast<long>(pointAt) + keep);
        if (static_cast<size_t>(cut) < digits.size()) {
            const bool up = digits[static_cast<size_t>(cut)] >= '5';
            // A cut left of the point must not shorten the integer part, so its dropped digits
            // become zeros.
            digits.resize(std::max(static_cast<size_t>(cut), pointAt), '0');
            std::fill(digits.begin() + cut, digits.end(), '0');
            // The carry runs left through nines: "099" becomes "100", using the leading "0".
            for (long at = cut - 1; up && at >= 0; --at) {
                char& digit = digits[static_cast<size_t>(at)];
                digit = digit == '9' ? '0' : static_cast<char>(digit + 1);
                if (digit != '0')
                    break;
            }
        }
    }
    std::string integer = digits.substr(0, pointAt);
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
    std::string fraction = digits.substr(pointAt);
    fraction.resize(static_cast<size_t>(std::max(decimals, 0)), '0');
    // A negative value that rounds to zero loses its sign: -0.00001 with 4 decimals gives
    // "0.0000".
    const bool zero = (integer + fraction).find_first_not_of('0') == std::string::npos;
    std::string text = (value < 0 && !zero ? "-" : "") + integer;
    if (!fraction.empty())
        text += "." + fraction;
    return text;
}
