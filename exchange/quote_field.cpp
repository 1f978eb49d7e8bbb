#include "exchange/quote_field.h"

void AppendQuotedField(std::string& line, std::string_view text)
{
    // Two scans of the text, not a search of the pair for every character.
    if (text.find(',') == std::string_view::npos && text.find('"') == std::string_view::npos) {
        line += text;
        return;
    }
    line += '"';
    for (char ch : text) {
        line += ch;
        if (ch == '"')
            line += '"';
    }
    line += '"';
}

std::string QuoteField(std::string_view text)
{
    std::string quoted;
    AppendQuotedField(quoted, text);
    return quoted;
}
