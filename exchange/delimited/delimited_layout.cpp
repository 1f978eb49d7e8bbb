/*
 * Works out the shape of a delimited file from its header line and writes such a line from a
 * layout. LayoutOfHeader needs its steps in order: the delimiter comes first, the quote character
 * is recognised by its place next to delimiters, and the names can be cut off only when both are
 * known.
 */
#include "exchange/delimited/delimited_layout.h"

#include "model/comma_text.h"
#include "model/field_parsing.h"

#include <bitset>
#include <cctype>

char DelimiterOf(DelimiterChoice choice, char other)
{
    switch (choice) {
    case DelimiterChoice::Tab:
        return '\t';
    case DelimiterChoice::Space:
        return ' ';
    case DelimiterChoice::Semicolon:
        return ';';
    case DelimiterChoice::Other:
        return other;
    case DelimiterChoice::Comma:
        return ',';
    }
    // Reached only for a value that is none of the enumerators.
    return ',';
}

std::string HeaderLine(const DelimitedLayout& layout)
{
    return DelimitedText(layout.fields, layout.delimiter, layout.quote);
}

char DelimiterOfLine(std::string_view line, char other)
{
    // The comma is never looked for, it is what remains: "a;b,c" gives ';' and "a,b" gives ','.
    for (const char delimiter : {'\t', ';', other}) {
        if (line.find(delimiter) != std::string_view::npos)
            return delimiter;
    }
    return ',';
}

std::vector<std::string> SplitDelimitedLine(std::string_view line, char delimiter, char quote, TextCase textCase)
{
    std::vector<std::string> values;
    std::string_view rest = line;
    // Ends only because NextField shortens rest with each value it cuts off.
    while (!rest.empty()) {
        std::string value;
        NextField(rest, delimiter, quote, value, textCase);
        values.push_back(std::move(value));
    }
    return values;
}

char QuoteOfHeader(std::string_view header, char delimiter)
{
    std::bitset<256> tried; // each character is looked for once: linear time
    size_t start = 0;
    while (start < header.size()) {
        const char candidate = header[start];
        // Taken as unsigned because a negative char is not valid for isalnum and could not index
        // the bitset.
        const auto code = static_cast<unsigned char>(candidate);
        if (candidate != delimiter && code > ' ' && std::isalnum(code) == 0 && !tried[code]) {
            tried.set(code);
            const char closing[] = {candidate, delimiter};
            // In "Name","Sex" the first quote is closed by the one before the comma. The length
            // test keeps a lone last character from closing itself: in a,# the '#' is not taken.
            if (header.find(std::string_view(closing, 2), start + 1) != std::string_view::npos ||
                (header.size() > start + 1 && header.back() == candidate))
                return candidate;
        }
        const size_t next = header.find(delimiter, start);
        if (next == std::string_view::npos)
            break;
        start = next + 1;
    }
    return '"';
}

DelimitedLayout LayoutOfHeader(std::string_view header)
{
    DelimitedLayout layout;
    layout.delimiter = DelimiterOfLine(header);
    layout.quote = QuoteOfHeader(header, layout.delimiter);
    layout.fields = SplitDelimitedLine(header, layout.delimiter, layout.quote);
    return layout;
}
