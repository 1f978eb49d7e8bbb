/*
 * Turns regional date formats into picture masks. Tokenize splits a format into field runs and
 * literals, DropWeekdays takes the day of the week out, and BuildMask writes mask letters for what
 * is left. A short format first passes through WithNumericShortDate, which keeps it only when it
 * is plainly numeric and otherwise builds one from the order of its fields; a long format is used
 * directly. The functions that remove the day edit finished mask text and need no locale.
 */
#include "model/date_masks.h"

#include "model/text_basics.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// A piece of a system date format: a run of d, M or y, or literal text.
struct FormatToken {
    char letter = 0; // 0 for literal text
    // Length of the run, 0 for literal text; it tells a day number from a weekday and a month
    // number from a month name.
    size_t count = 0;
    std::string text;
};

std::vector<FormatToken> Tokenize(std::string_view format)
{
    // "d. MMMM yyyy" gives six tokens: d, ".", " ", MMMM, " " and yyyy. Unquoted literals stay one
    // character each, which IsNumericShortFormat counts on.
    std::vector<FormatToken> tokens;
    size_t i = 0;
    while (i < format.size()) {
        const char ch = format[i];
        if (ch == 'd' || ch == 'M' || ch == 'y') {
            size_t end = i;
            while (end < format.size() && format[end] == ch)
                ++end;
            tokens.push_back({ch, end - i, {}});
            i = end;
        } else if (ch == '\'') {
            // Quoted text; two quotes stand for one.
            std::string text;
            ++i;
            // A quote that is not closed takes the rest of the format as text.
            while (i < format.size()) {
                if (format[i] == '\'' && i + 1 < format.size() && format[i + 1] == '\'') {
                    text += '\'';
                    i += 2;
                } else if (format[i] == '\'') {
                    ++i;
                    break;
                } else {
                    text += format[i++];
                }
            }
            tokens.push_back({0, 0, text});
        } else {
            tokens.push_back({0, 0, std::string(1, ch)});
            ++i;
        }
    }
    return tokens;
}

bool IsWeekday(const FormatToken& token)
{
    return token.letter == 'd' && token.count >= 3;
}

// Drops the day of the week with the literal text that joins it to the next
// field (or, when it comes last, to the field before it).
void DropWeekdays(std::vector<FormatToken>& tokens)
{
    // Erasing invalidates the iterators, so each round searches again from the start; it ends
    // because a round removes at least the weekday it found.
    for (auto weekday = std::find_if(tokens.begin(), tokens.end(), IsWeekday); weekday != tokens.end();
         weekday = std::find_if(tokens.begin(), tokens.end(), IsWeekday)) {
        const auto next = std::find_if(weekday + 1, tokens.end(), [](const FormatToken& t) { return t.letter != 0; });
        if (next != tokens.end()) {
            // "dddd, MMMM d, yyyy" loses "dddd, " and becomes "MMMM d, yyyy".
            tokens.erase(weekday, next);
            continue;
        }
        // With no field after it, the weekday goes with the literals before it: "yyyy-MM-dd, dddd"
        // becomes "yyyy-MM-dd".
        auto first = weekday;
        while (first != tokens.begin() && (first - 1)->letter == 0)
            --first;
        tokens.erase(first, weekday + 1);
    }
}

size_t LongestMonthName(const DateLocale& locale)
{
    size_t longest = 0;
    for (const std::string& name : locale.monthNames)
        longest = std::max(longest, name.size());
    // At least 1, so the month field keeps a place even when all names are empty.
    return std::max<size_t>(longest, 1);
}

std::string LiteralAsMask(const std::string& text, char separator)
{
    // These characters mean something in a mask, so as text they need a backslash: "day" becomes
    // "\da\y". The separator is tested first, because it must become the mask's own '/'.
    static constexpr std::string_view kMaskCharacters = "DdMmNnYy/\\";
    std::string out;
    for (const char ch : text) {
        if (ch == separator)
            out += '/';
        else if (kMaskCharacters.find(ch) != std::string_view::npos)
            out += std::string("\\") + ch;
        else
            out += ch;
    }
    return out;
}

std::string BuildMask(const DateLocale& locale, const std::string& format, bool longForm)
{
    std::vector<FormatToken> tokens = Tokenize(format);
    DropWeekdays(tokens);
    // "M/d/yy" gives "MM/DD/YYYY" in the short form: the year gets four places whatever its count.
    // In the long form a single d or M turns lower case, hence padded with a blank.
    std::string mask;
    for (const FormatToken& token : tokens) {
        switch (token.letter) {
        case 'd':
            mask += longForm && token.count == 1 ? "dd" : "DD";
            break;
        case 'M':
            if (token.count >= 4)
                mask += std::string(LongestMonthName(locale), 'n');
            else if (token.count == 3)
                mask += "nnn";
            else
                mask += longForm && token.count == 1 ? "mm" : "MM";
            break;
        case 'y':
            mask += longForm ? "yyyy" : "YYYY";
            break;
        default:
            // In the long form a separator character is only text.
            mask += LiteralAsMask(token.text, longForm ? '\0' : locale.dateSeparator);
            break;
        }
    }
    return mask;
}

// The day, the month as a number and the year, each once, joined by the
// separator: the only short format a picture mask can take as it stands.
bool IsNumericShortFormat(const std::vector<FormatToken>& tokens, char separator)
{
    // Three fields and two separators make five tokens. A blank, letter or digit as separator is
    // refused.
    if (tokens.size() != 5 || separator == ' ' || std::isalnum(static_cast<unsigned char>(separator)))
        return false;
    std::string fields;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const FormatToken& token = tokens[i];
        // Odd places must hold exactly the separator and even places a field; a month of three or
        // more letters is a name and not a number.
        if (i % 2 == 1 ? token.letter != 0 || token.text != std::string(1, separator)
                       : token.letter == 0 || (token.letter == 'M' && token.count > 2)) {
            return false;
        }
        if (i % 2 == 0)
            fields += token.letter;
    }
    // Sorting makes the test independent of field order, and a repeated field fails: "d/d/yyyy"
    // sorts to "ddy".
    std::sort(fields.begin(), fields.end());
    return fields == "Mdy";
}

// Day, month and year in the order the format names them (any it lacks
// last), as numbers joined by '/'.
std::string NumericShortFormat(const std::vector<FormatToken>& tokens)
{
    std::string order;
    for (const FormatToken& token : tokens) {
        // Only the first appearance of a field sets its place.
        if (token.letter != 0 && order.find(token.letter) == std::string::npos)
            order += token.letter;
    }
    // "MMMM yyyy" has no day, so the result is "MM/yyyy/dd".
    for (const char letter : {'d', 'M', 'y'}) {
        if (order.find(letter) == std::string::npos)
            order += letter;
    }
    std::string format;
    for (const char letter : order) {
        if (!format.empty())
            format += '/';
        format += letter == 'y' ? "yyyy" : std::string(2, letter);
    }
    return format;
}

std::string WithoutFirst(std::string_view mask, std::string_view first, std::string_view second)
{
    std::string out(mask);
    // `second` is tried only when `first` is absent; with neither found the mask comes back
    // unchanged.
    size_t pos = FindIgnoringCase(out, first);
    size_t length = first.size();
    if (pos == std::string::npos) {
        pos = FindIgnoringCase(out, second);
        length = second.size();
    }
    if (pos != std::string::npos)
        out.erase(pos, length);
    return out;
}

} // namespace

DateLocale WithNumericShortDate(const DateLocale& locale)
{
    std::vector<FormatToken> tokens = Tokenize(locale.shortDateFormat);
    DropWeekdays(tokens);
    if (IsNumericShortFormat(tokens, locale.dateSeparator))
        return locale;
    // The separator changes along with the format. Text written by the resulting mask needs this
    // locale too, since the original one would put its own separator where the mask has '/'.
    DateLocale numeric = locale;
    numeric.shortDateFormat = NumericShortFormat(tokens);
    numeric.dateSeparator = '/';
    return numeric;
}

std::string BuildShortDateMask(const DateLocale& locale)
{
    const DateLocale numeric = WithNumericShortDate(locale);
    return BuildMask(numeric, numeric.shortDateFormat, false);
}

std::string BuildLongDateMask(const DateLocale& locale)
{
    return BuildMask(locale, locale.longDateFormat, true);
}

std::string ShortMaskWithoutDay(std::string_view mask)
{
    // "MM/DD/YYYY" becomes "MM/YYYY"; "YYYY/MM/DD" has no "DD/", so "/DD" goes and "YYYY/MM" is
    // left.
    return WithoutFirst(mask, "DD/", "/DD");
}

std::string LongMaskWithoutDay(std::string_view mask)
{
    // "nnnnnnnnn dd, yyyy" loses "dd," and keeps two blanks side by side, which the loop below
    // reduces to one.
    std::string out = WithoutFirst(mask, "DD,", " DD");
    for (size_t pos; (pos = out.find("  ")) != std::string::npos;)
        out.erase(pos, 1);
    return out;
}
