// A list of texts written as one line: the items separated by a delimiter,
// an item that holds a blank, a control character, the delimiter or the
// quote character put in quote characters (a quote inside doubled). A list of
// one empty item is written as two quote characters, so that the line is not
// empty. Comma text is this with commas and double quotes; reading it splits
// at commas and at blanks outside double quotes, so an unquoted "a b" gives
// two items.
#pragma once

#include <string>
#include <string_view>
#include <vector>

std::string DelimitedText(const std::vector<std::string>& items, char delimiter, char quote);

std::string CommaText(const std::vector<std::string>& items);
std::vector<std::string> ParseCommaText(std::string_view text);

// The item whose opening quote is at `pos`, without its quotes, a doubled
// quote inside read as one; `pos` moves past the closing quote. Without a
// closing quote the rest of the text is taken.
std::string ExtractQuoted(std::string_view text, size_t& pos);
