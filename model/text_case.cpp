/*
 * Applies the chosen letter case to a text. Proper case starts from CapitalizeFirst, raises
 * further letters in place from left to right, then rebuilds the text word by word to settle Roman
 * numerals and blanks.
 */
#include "model/text_case.h"

#include "model/roman_numerals.h"
#include "model/text_basics.h"

namespace {

std::string ProperCase(std::string_view text)
{
    std::string s = CapitalizeFirst(text);
    // The positions of "Mc" and "O'" are looked for in the text as it is
    // being changed, so a prefix capitalised after a blank is found too.
    for (size_t i = 0; i + 2 < s.size(); ++i) {
        if (s[i] == ' ' || s[i] == '&' || s[i] == '-' || s[i] == '/')
            s[i + 1] = UpperAscii(s[i + 1]);
        // find gives the first occurrence only, so later ones stay as they are. In "John o'brien"
        // the blank at 4 raises the 'o' at 5, and the next step finds "O'" there and raises the
        // 'b' at 7.
        if (s.find("Mc") == i || s.find("O'") == i)
            s[i + 2] = UpperAscii(s[i + 2]);
    }
    std::string joined;
    size_t pos = 0;
    while (pos < s.size()) {
        const size_t end = std::min(s.find(' ', pos), s.size());
        // Leading, trailing and repeated blanks give empty words, which are skipped.
        if (end > pos) {
            const std::string_view word = std::string_view(s).substr(pos, end - pos);
            if (!joined.empty())
                joined += ' ';
            joined += IsRomanNumeral(word) ? UpperAscii(word) : std::string(word);
        }
        pos = end + 1;
    }
    return joined;
}

} // namespace

std::string CapitalizeFirst(std::string_view text)
{
    std::string out = LowerAscii(text);
    if (!out.empty())
        out[0] = UpperAscii(out[0]);
    return out;
}

std::string ApplyTextCase(std::string_view text, TextCase textCase)
{
    switch (textCase) {
    case TextCase::Upper:
        return UpperAscii(text);
    case TextCase::Lower:
        return LowerAscii(text);
    case TextCase::Proper:
        return ProperCase(text);
    case TextCase::AsIs:
        break;
    }
    return std::string(text);
}
