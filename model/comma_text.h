// A list of texts written as one line: the items separated by commas, an
// item that holds a blank, a control character, a comma or a double quote
// put in double quotes (a quote inside doubled). Reading splits at commas and
// at blanks outside double quotes, so an unquoted "a b" gives two items. A
// list of one empty item is written as "".
#pragma once

#include <string>
#include <string_view>
#include <vector>

std::string CommaText(const std::vector<std::string>& items);
std::vector<std::string> ParseCommaText(std::string_view text);

// The item whose opening quote is at `pos`, without its quotes, a doubled
// quote inside read as one; `pos` moves past the closing quote. Without a
// closing quote the rest of the text is taken.
std::string ExtractQuoted(std::string_view text, size_t& pos);
