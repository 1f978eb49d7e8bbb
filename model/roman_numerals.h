// Roman numerals, as stud-book volumes and name suffixes are written.
#pragma once

#include <cstdint>
#include <string_view>

// The value of an upper-case Roman numeral, read greedily by the tokens
// M D CCM CM CCD CD C L XXC XC XXL XL X V IIX IX IIV IV I (each as often as
// it stands at the front). True when the whole text was read; an empty text
// gives 0 and true. On false `value` holds what was read before the rest.
bool RomanToInt(std::string_view text, int32_t& value);

// Every character is one of C D I L M V X in either case; an empty text
// gives true.
bool IsRomanNumeral(std::string_view text);
