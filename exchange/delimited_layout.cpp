/*
 * Converts between a layout and its header line. HeaderLine joins the column names, and
 * LayoutOfHeader goes the other way, first settling the delimiter from the line and then cutting
 * the names off its front.
 */
#include "exchange/delimited_layout.h"

#include "model/comma_text.h"
#include "model/field_parsing.h"

char DelimiterOf(DelimiterChoice choice, char other)
{
    switch (choice) {
        case DelimiterChoice::Tab: return '\t';
        case DelimiterChoice::Space: return ' ';
        case DelimiterChoice::Semicolon: return ';';
        case DelimiterChoice::Other: return other;
        case DelimiterChoice::Comma: return ',';
    }
    return ',';
}

std::string HeaderLine(const DelimitedLayout& layout)
{
    return DelimitedText(layout.fields, layout.delimiter, layout.quote);
}

char DelimiterOfLine(std::string_view line, char other)
{
    // The order decides, not how often each occurs: "a;b,c,d" is taken as separated by semicolons.
    // A line with none of the three falls back to the comma, as does a single name.
    for (const char delimiter : {'\t', ';', other}) {
        if (line.find(delimiter) != std::string_view::npos)
            return delimiter;
    }
    return ',';
}

DelimitedLayout LayoutOfHeader(std::string_view header)
{
    DelimitedLayout layout;
    layout.delimiter = DelimiterOfLine(header);
    std::string rest(header);
    // Ends because NextField shortens `rest`; an empty header gives no fields.
    while (!rest.empty()) {
        std::string field;
        NextField(rest, layout.delimiter, layout.quote, field);
        layout.fields.push_back(std::move(field));
    }
    return layout;
}
