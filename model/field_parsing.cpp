#include "model/field_parsing.h"

#include "model/calendar_date.h"
#include "model/common_routines.h"
#include "model/date_picture.h"
#include "model/text_basics.h"

void NextField(std::string_view& line, char delimiter, char quote, std::string& field, TextCase textCase)
{
    std::string_view text;
    if (!line.empty() && line.front() == quote) {
        const char closing[] = {quote, delimiter};
        const size_t end = line.find(std::string_view(closing, 2), 1);
        if (end != std::string_view::npos) {
            text = line.substr(1, end - 1);
            line.remove_prefix(end + 2);
        } else {
            text = line.substr(1);
            if (!text.empty() && text.back() == quote)
                text.remove_suffix(1);
            line = {};
        }
    } else {
        const size_t end = line.find(delimiter);
        if (end != std::string_view::npos) {
            text = line.substr(0, end);
            line.remove_prefix(end + 1);
        } else {
            text = line;
            line = {};
        }
    }
    // Every run of quote characters becomes one, in one pass: a field of
    // many quotes must not take time by the square of its length.
    const std::string_view trimmed = TrimText(text);
    std::string collapsed;
    collapsed.reserve(trimmed.size());
    for (size_t pos = 0; pos < trimmed.size(); ++pos) {
        if (trimmed[pos] != quote || pos == 0 || trimmed[pos - 1] != quote)
            collapsed += trimmed[pos];
    }
    field = ApplyTextCase(collapsed, textCase);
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
