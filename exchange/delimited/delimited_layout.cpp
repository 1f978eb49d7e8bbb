#include "exchange/delimited/delimited_layout.h"

#include "model/comma_text.h"
#include "model/field_parsing.h"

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
    return ',';
}

std::string HeaderLine(const DelimitedLayout& layout)
{
    return DelimitedText(layout.fields, layout.delimiter, layout.quote);
}

char DelimiterOfLine(std::string_view line, char other)
{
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
    while (!rest.empty()) {
        std::string value;
        NextField(rest, delimiter, quote, value, textCase);
        values.push_back(std::move(value));
    }
    return values;
}

DelimitedLayout LayoutOfHeader(std::string_view header)
{
    DelimitedLayout layout;
    layout.delimiter = DelimiterOfLine(header);
    layout.fields = SplitDelimitedLine(header, layout.delimiter, layout.quote);
    return layout;
}
