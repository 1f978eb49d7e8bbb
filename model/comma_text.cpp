#include "model/comma_text.h"

namespace {

constexpr char kQuote = '"';
constexpr char kDelimiter = ',';

bool IsBlank(char ch)
{
    return ch != '\0' && static_cast<unsigned char>(ch) <= ' ';
}

bool NeedsQuotes(std::string_view item)
{
    for (char ch : item) {
        if (static_cast<unsigned char>(ch) <= ' ' || ch == kQuote || ch == kDelimiter)
            return true;
    }
    return false;
}

std::string Quoted(std::string_view item)
{
    std::string out(1, kQuote);
    for (char ch : item) {
        out += ch;
        if (ch == kQuote)
            out += kQuote;
    }
    out += kQuote;
    return out;
}

void SkipBlanks(std::string_view text, size_t& pos)
{
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
}

} // namespace

std::string ExtractQuoted(std::string_view text, size_t& pos)
{
    std::string item;
    ++pos;
    while (pos < text.size()) {
        if (text[pos] == kQuote) {
            if (pos + 1 < text.size() && text[pos + 1] == kQuote) {
                item += kQuote;
                pos += 2;
                continue;
            }
            ++pos;
            break;
        }
        item += text[pos++];
    }
    return item;
}

std::string CommaText(const std::vector<std::string>& items)
{
    if (items.size() == 1 && items.front().empty())
        return std::string(2, kQuote);
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += kDelimiter;
        text += NeedsQuotes(items[i]) ? Quoted(items[i]) : items[i];
    }
    return text;
}

std::vector<std::string> ParseCommaText(std::string_view text)
{
    // A NUL ends the text, as it would end the string it came from.
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> items;
    size_t pos = 0;
    SkipBlanks(text, pos);
    while (pos < text.size()) {
        if (text[pos] == kQuote) {
            items.push_back(ExtractQuoted(text, pos));
        } else {
            const size_t start = pos;
            while (pos < text.size() && static_cast<unsigned char>(text[pos]) > ' ' && text[pos] != kDelimiter)
                ++pos;
            items.emplace_back(text.substr(start, pos - start));
        }
        SkipBlanks(text, pos);
        if (pos < text.size() && text[pos] == kDelimiter) {
            if (pos + 1 == text.size())
                items.emplace_back();
            ++pos;
            SkipBlanks(text, pos);
        }
    }
    return items;
}
