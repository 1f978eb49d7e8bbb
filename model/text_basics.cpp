/*
 * Trims, changes case, compares and searches byte strings without using a locale. The comparisons
 * fold both sides through the inline UpperAscii, so bytes above 7F match only themselves. TrimText
 * returns a view into the caller's text, which must outlive it.
 */
#include "model/text_basics.h"

#include <algorithm>
#include <charconv>

namespace {

bool IsTrimmed(char ch)
{
    // Where char is signed, bytes from 80 up would be negative and count as blanks without the
    // cast.
    return static_cast<unsigned char>(ch) <= ' ';
}

} // namespace

std::string_view TrimText(std::string_view text)
{
    while (!text.empty() && IsTrimmed(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsTrimmed(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string TrimmedToLength(std::string_view text, size_t length)
{
    // The second trim removes a blank laid bare by the cut: "ab cd" at length 3 gives "ab ", then
    // "ab".
    return std::string(TrimText(TrimText(text).substr(0, length)));
}

std::string UpperAscii(std::string_view text)
{
    std::string out(text);
    for (char& ch : out)
        ch = UpperAscii(ch);
    return out;
}

std::string LowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& ch : out)
        ch = LowerAscii(ch);
    return out;
}

bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (UpperAscii(a[i]) != UpperAscii(b[i]))
            return false;
    }
    return true;
}

int CompareTextIgnoringCase(std::string_view a, std::string_view b)
{
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(UpperAscii(a[i]));
        const auto y = static_cast<unsigned char>(UpperAscii(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // With the common part equal the shorter text comes first: "CH" is below "cha".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

size_t FindIgnoringCase(std::string_view text, std::string_view needle)
{
    if (needle.size() > text.size())
        return std::string_view::npos;
    for (size_t i = 0; i + needle.size() <= text.size(); ++i) {
        if (SameText(text.substr(i, needle.size()), needle))
            return i;
    }
    return std::string_view::npos;
}

bool ReadDecimal(std::string_view text, int32_t& value)
{
    // from_chars takes '-' but no '+', so one plus is dropped here; "+-5" keeps its plus and
    // fails.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // Trailing characters and overflow both fail. `value` counts only on true: "12a" leaves 12 in
    // it.
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}
