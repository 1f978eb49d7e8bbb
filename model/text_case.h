// Letter case of names and other text fields brought in by the imports.
#pragma once

#include <string>
#include <string_view>

// The program options' "Change Case of Text Fields" choice, by its index.
enum class TextCase { AsIs = 0, Upper = 1, Lower = 2, Proper = 3 };

// The text in lower case with its first character in upper case.
std::string CapitalizeFirst(std::string_view text);

// Proper case capitalises the first letter, every letter after a blank, '&',
// '-' or '/', and the letter after the first "Mc" and the first "O'"; words
// made only of Roman-numeral letters go to upper case; words are joined by
// single blanks. "john o'brien mcdonald ii" gives "John O'Brien McDonald II".
std::string ApplyTextCase(std::string_view text, TextCase textCase);
