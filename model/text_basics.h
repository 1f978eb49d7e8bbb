// Small text helpers shared by the model: trimming and ASCII letter case.
// Text is Windows-1252 bytes; only the letters a..z and A..Z change case, as
// in the stored data sets.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Without the leading and trailing characters at or below the blank
// (blanks, tabs, line breaks and other control characters).
std::string_view TrimText(std::string_view text);
// The text trimmed and cut to at most `length` characters, the cut end
// trimmed too: a value that reads back the same from a settings file.
std::string TrimmedToLength(std::string_view text, size_t length);

// Inline: the comparisons of names and titles call them for every byte.
inline char UpperAscii(char ch)
{
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}
inline char LowerAscii(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}
std::string UpperAscii(std::string_view text);
std::string LowerAscii(std::string_view text);

// Equal when compared without regard to ASCII letter case.
bool SameText(std::string_view a, std::string_view b);
// Byte order of the two texts in upper case: below, at or above 0.
int CompareTextIgnoringCase(std::string_view a, std::string_view b);

// Position of the first occurrence of `needle` compared without regard to
// ASCII letter case, or npos.
size_t FindIgnoringCase(std::string_view text, std::string_view needle);

// The whole text as a decimal 32-bit integer with an optional sign.
bool ReadDecimal(std::string_view text, int32_t& value);
