/*
 * Writes a list of strings as one delimited line and reads such a line back. Writing puts quotes
 * only round the items that need them. Reading moves a single position through the text, which the
 * helpers advance by reference, so each takes over where the last one stopped. The reader is fixed
 * to the comma and the double quote, so a line written with other characters may not read back as
 * the same list.
 */
#include "model/comma_text.h"

namespace {

constexpr char kQuote = '"';
constexpr char kDelimiter = ',';

// NUL is no blank here, although NeedsQuotes counts it among the characters that force quotes. The
// cast keeps bytes from 0x80 up above the space where char is signed.
bool IsBlank(char ch)
{
    return ch != '\0' && static_cast<unsigned char>(ch) <= ' ';
}

// An empty item passes without quotes: "a", "" and "b" are written as a,,b.
bool NeedsQuotes(std::string_view item, char delimiter, char quote)
{
    for (char ch : item) {
        if (static_cast<unsigned char>(ch) <= ' ' || ch == quote || ch == delimiter)
            return true;
    }
    return false;
}

void AppendQuoted(std::string& text, std::string_view item, char quote)
{
    text += quote;
    for (char ch : item) {
        text += ch;
        if (ch == quote)
            text += quote;
    }
    text += quote;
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
    // Steps over the opening quote unchecked, so the caller must have seen one at pos.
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

std::string DelimitedText(const std::vector<std::string>& items, char delimiter, char quote)
{
    if (items.size() == 1 && items.front().empty())
        return std::string(2, quote);
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += delimiter;
        if (NeedsQuotes(items[i], delimiter, quote))
            AppendQuoted(text, items[i], quote);
        else
            text += items[i];
    }
    return text;
}

std::string CommaText(const std::vector<std::string>& items)
{
    return DelimitedText(items, kDelimiter, kQuote);
}

std::vector<std::string> ParseCommaText(std::string_view text)
{
    // A NUL ends the text, as it would end the string it came from.
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> items;
    size_t pos = 0;
    SkipBlanks(text, pos);
    // Every pass moves on: blanks are skipped and NUL is cut off, so pos stands on a quote, a
    // comma or a character of an item. A NUL left in the text would be none of these, and the loop
    // would never end.
    while (pos < text.size()) {
        if (text[pos] == kQuote) {
            items.push_back(ExtractQuoted(text, pos));
        } else {
            const size_t start = pos;
            while (pos < text.size() && static_cast<unsigned char>(text[pos]) > ' ' && text[pos] != kDelimiter)
                ++pos;
            // On a comma the inner loop stops at once and the piece is empty, so a,,b gives three
            // items.
            items.emplace_back(text.substr(start, pos - start));
        }
        SkipBlanks(text, pos);
        if (pos < text.size() && text[pos] == kDelimiter) {
            // A comma that ends the text has an empty item after it, which the outer loop would
            // not run again to add: "a," gives two items.
            if (pos + 1 == text.size())
                items.emplace_back();
            ++pos;
            SkipBlanks(text, pos);
        }
    }
    return items;
}
