// The quoting of one text field in the comma-separated files the program
// writes for other programs: a field that holds no comma and no double quote
// is written as it is, so that such files stay as plain as they always were.
#pragma once

#include <string>
#include <string_view>

// Every double quote doubled; the whole put in double quotes when the text
// holds a comma or a double quote. Blanks alone are no reason to quote.
std::string QuoteField(std::string_view text);
// The same, appended to `line`.
void AppendQuotedField(std::string& line, std::string_view text);
