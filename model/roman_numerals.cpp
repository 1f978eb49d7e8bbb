/*
 * Reads Roman numerals by taking tokens off the front in a single pass over a table, and checks
 * text for Roman letters.
 */
#include "model/roman_numerals.h"

#include "model/text_basics.h"

#include <limits>

bool RomanToInt(std::string_view text, int32_t& value)
{
    struct Token {
        std::string_view letters;
        int32_t value;
    };
    // The order matters: CM must come before C, or C would be taken first and M left over. A token
    // once passed is not tried again, so "IM" stops with value 1 and false, while "MCMXC" gives
    // 1000 + 900 + 90 = 1990.
    static constexpr Token kTokens[] = {
        {"M", 1000}, {"D", 500},  {"CCM", 800}, {"CM", 900}, {"CCD", 300}, {"CD", 400}, {"C", 100},
        {"L", 50},   {"XXC", 80}, {"XC", 90},   {"XXL", 30}, {"XL", 40},   {"X", 10},   {"V", 5},
        {"IIX", 8},  {"IX", 9},   {"IIV", 3},   {"IV", 4},   {"I", 1},
    };
    value = 0;
    for (const Token& token : kTokens) {
        while (text.substr(0, token.letters.size()) == token.letters) {
            // Compared by subtraction, since the sum itself could overflow.
            if (value > std::numeric_limits<int32_t>::max() - token.value)
                return false;
            value += token.value;
            text.remove_prefix(token.letters.size());
        }
    }
    return text.empty();
}

bool IsRomanNumeral(std::string_view text)
{
    for (const char ch : text) {
        if (std::string_view("CDILMVX").find(UpperAscii(ch)) == std::string_view::npos)
            return false;
    }
    return true;
}
