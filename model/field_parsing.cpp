#include "model/field_parsing.h"

#include "model/calendar_date.h"
#include "model/common_routines.h"
#include "model/date_picture.h"
#include "model/text_basics.h"

namespace {

// A quoted field as the writers write it: inside the quotes a doubled quote
// is one quote, and the field ends at a quote followed by the delimiter or
// by the line end. Any other lone quote is kept as text; without a closing
// quote the field runs to the end of the line.
std::string CutQuotedField(std::string_view& line, char delimiter, char quote)
{
    std::string text;
    size_t pos = 1;
    while (pos < line.size()) {
        const size_t next = line.find(quote, pos);
        if (next == std::string_view::npos)
            break;
        text.append(line.substr(pos, next - pos));
        if (next + 1 == line.size()) {
            line = {};
            return text;
        }
        if (line[next + 1] == delimiter) {
            line.remove_prefix(next + 2);
            return text;
        }
        text += quote;
        pos = line[next + 1] == quote ? next + 2 : next + 1;
    }
    if (pos < line.size())
        text.append(line.substr(pos));
    line = {};
    return text;
}

// An unquoted field runs to the next delimiter; every run of quote
// characters in it becomes one, in one pass: a field of many quotes must not
// take time by the square of its length.
std::string CutPlainField(std::string_view& line, char delimiter, char quote)
{
    const size_t end = line.find(delimiter);
    const std::string_view text = line.substr(0, end);
    line = end == std::string_view::npos ? std::string_view{} : line.substr(end + 1);
    std::string collapsed;
    collapsed.reserve(text.size());
    for (size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] != quote || pos == 0 || text[pos - 1] != quote)
            collapsed += text[pos];
    }
    return collapsed;
}

} // namespace

void NextField(std::string_view& line, char delimiter, char quote, std::string& field, TextCase textCase)
{
    // Most fields hold no quote and keep their case: they are copied as they
    // are. Most are a few characters, found in one pass for both marks.
    if (textCase == TextCase::AsIs && (line.empty() || line.front() != quote)) {
        size_t end = 0;
        while (end < line.size() && line[end] != delimiter && line[end] != quote)
            ++end;
        if (end == line.size() || line[end] == delimiter) {
            const std::string_view text = line.substr(0, end);
            line = end == line.size() ? std::string_view{} : line.substr(end + 1);
            field.assign(TrimText(text));
            return;
        }
    }
    const std::string text = !line.empty() && line.front() == quote ? CutQuotedField(line, delimiter, quote)
                                                                    : CutPlainField(line, delimiter, quote);
    field = ApplyTextCase(TrimText(text), textCase);
}

void NextField(std::string& line, char delimiter, char quote, std::string& field, TextCase textCase)
{
    std::string_view rest(line);
    NextField(rest, delimiter, quote, field, textCase);
    line.erase(0, line.size() - rest.size());
}

void ConvertDateField(std::string_view text, std::string_view inputMask, std::string_view outputMask,
                      std::string& result)
{
    if (text == "Y" || text == "- Yes -" || text == "1") {
        result.assign(1, '1'); // assign, not =: g++ 12 warns falsely (-Wrestrict) on = "1"
        return;
    }
    DateParts date;
    if (ReadDateByMask(text, inputMask, SystemDateLocale, date)) {
        const STDate day = EncodeDayNumber(date.day, date.month, date.year, Epoch + 1900);
        if (day != kNoDate) {
            DecodeDayNumber(day, date.day, date.month, date.year);
            result = FormatDateByMask(date, outputMask, SystemDateLocale, false);
            return;
        }
    }
    result = BlankedDateMask(outputMask, SystemDateLocale);
}
