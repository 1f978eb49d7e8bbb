// The shape of a delimited file: its column names in order, the character
// between values and the one that quotes a value holding a blank, a control
// character, the delimiter or itself.
#pragma once

#include "model/text_case.h"

#include <string>
#include <string_view>
#include <vector>

struct DelimitedLayout {
    std::vector<std::string> fields;
    char delimiter = ',';
    char quote = '"';
};

// The choices of the dialogs' "Delimiter" group, in their order.
enum class DelimiterChoice { Tab, Space, Semicolon, Other, Comma };

// The delimiter a choice stands for; `other` is the Other field's character.
char DelimiterOf(DelimiterChoice choice, char other);

// The header line: the column names as values of a line.
std::string HeaderLine(const DelimitedLayout& layout);

// The delimiter a line shows: Tab when it holds a tab, else ';' when it
// holds one, else `other` when it holds that, else ','.
char DelimiterOfLine(std::string_view line, char other = '|');

// The values of a line cut off one by one with NextField, each brought
// into `textCase`; an empty line has none.
std::vector<std::string> SplitDelimitedLine(std::string_view line, char delimiter, char quote,
                                            TextCase textCase = TextCase::AsIs);

// The quote character of a header line written with `delimiter`: the first
// character that is no letter, digit or blank and that both opens a name
// (at the line's start or after a delimiter) and closes one (before a
// delimiter or at the line's end); the double quote when there is none.
char QuoteOfHeader(std::string_view header, char delimiter);

// The layout of a header line read from an existing file: the delimiter it
// shows, its quote character, and its names cut off with NextField.
DelimitedLayout LayoutOfHeader(std::string_view header);
