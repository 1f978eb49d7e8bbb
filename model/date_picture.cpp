#include "model/date_picture.h"

#include "model/text_basics.h"

#include <functional>

namespace {

enum class FieldKind { Literal, Day, Month, MonthName, Year };

FieldKind KindOf(char letter)
{
    switch (UpperAscii(letter)) {
    case 'D':
        return FieldKind::Day;
    case 'M':
        return FieldKind::Month;
    case 'N':
        return FieldKind::MonthName;
    case 'Y':
        return FieldKind::Year;
    default:
        return FieldKind::Literal;
    }
}

// One piece of a mask: a field of `width` places, or literal text.
struct MaskPiece {
    FieldKind kind;
    char letter;      // the mask letter of a field
    size_t width;     // places in the text
    std::string text; // a literal's text
};

// Splits the mask into fields and literals; '/' becomes the separator.
void ForEachPiece(std::string_view mask, char separator, const std::function<void(const MaskPiece&)>& visit)
{
    size_t i = 0;
    while (i < mask.size()) {
        const char ch = mask[i];
        if (ch == '\\' && i + 1 < mask.size()) {
            visit({FieldKind::Literal, 0, 1, std::string(1, mask[i + 1])});
            i += 2;
        } else if (ch == '/') {
            visit({FieldKind::Literal, 0, 1, std::string(1, separator)});
            ++i;
        } else if (KindOf(ch) == FieldKind::Literal) {
            visit({FieldKind::Literal, 0, 1, std::string(1, ch)});
            ++i;
        } else {
            size_t end = i;
            while (end < mask.size() && mask[end] == ch)
                ++end;
            visit({KindOf(ch), ch, end - i, {}});
            i = end;
        }
    }
}

bool IsUpper(char letter)
{
    return letter >= 'A' && letter <= 'Z';
}

std::string Padded(std::string text, size_t width, char pad, bool packBlanks)
{
    if (text.size() < width && !(pad == ' ' && packBlanks))
        text.insert(0, width - text.size(), pad);
    return text;
}

bool ReadNumber(std::string_view field, int& value)
{
    field = TrimText(field);
    if (field.empty() || field.size() > 9)
        return false;
    value = 0;
    for (const char ch : field) {
        if (ch < '0' || ch > '9')
            return false;
        value = value * 10 + (ch - '0');
    }
    return true;
}

bool ReadMonthName(std::string_view field, const DateLocale& locale, int& month)
{
    field = TrimText(field);
    if (field.empty())
        return false;
    for (size_t m = 0; m < locale.monthNames.size(); ++m) {
        const std::string_view name = locale.monthNames[m];
        // A name or an abbreviation of at least three letters.
        const bool abbreviation = field.size() >= 3 && field.size() < name.size();
        if (SameText(field, abbreviation ? name.substr(0, field.size()) : name)) {
            month = static_cast<int>(m) + 1;
            return true;
        }
    }
    return false;
}

} // namespace

std::string FormatDateByMask(const DateParts& date, std::string_view mask, const DateLocale& locale, bool packBlanks)
{
    std::string out;
    ForEachPiece(mask, locale.dateSeparator, [&](const MaskPiece& piece) {
        const char pad = IsUpper(piece.letter) ? '0' : ' ';
        switch (piece.kind) {
        case FieldKind::Literal:
            out += piece.text;
            break;
        case FieldKind::Day:
            out += Padded(std::to_string(date.day), piece.width, pad, packBlanks);
            break;
        case FieldKind::Month:
            out += Padded(std::to_string(date.month), piece.width, pad, packBlanks);
            break;
        case FieldKind::Year: {
            const std::string year = Padded(std::to_string(date.year), 4, '0', false);
            out += piece.width < year.size() ? year.substr(year.size() - piece.width)
                                             : Padded(year, piece.width, '0', false);
            break;
        }
        case FieldKind::MonthName: {
            std::string name = date.month >= 1 && date.month <= 12 ? locale.monthNames[date.month - 1] : std::string();
            if (IsUpper(piece.letter))
                name = UpperAscii(name);
            name = name.substr(0, piece.width);
            if (!packBlanks)
                name.append(piece.width - name.size(), ' ');
            out += name;
            break;
        }
        }
    });
    return out;
}

std::string BlankedDateMask(std::string_view mask, const DateLocale& locale)
{
    std::string out;
    ForEachPiece(mask, locale.dateSeparator, [&](const MaskPiece& piece) {
        out += piece.kind == FieldKind::Literal ? piece.text : std::string(piece.width, ' ');
    });
    return out;
}

bool ReadDateByMask(std::string_view text, std::string_view mask, const DateLocale& locale, DateParts& date)
{
    DateParts read{1, 1, 0};
    bool haveYear = false;
    bool ok = true;
    size_t pos = 0;
    ForEachPiece(mask, locale.dateSeparator, [&](const MaskPiece& piece) {
        const std::string_view field = pos < text.size() ? text.substr(pos, piece.width) : std::string_view();
        pos += piece.width;
        switch (piece.kind) {
        case FieldKind::Literal:
            break;
        case FieldKind::Day:
            ok = ok && ReadNumber(field, read.day);
            break;
        case FieldKind::Month:
            ok = ok && ReadNumber(field, read.month);
            break;
        case FieldKind::MonthName:
            ok = ok && ReadMonthName(field, locale, read.month);
            break;
        case FieldKind::Year:
            ok = ok && ReadNumber(field, read.year);
            haveYear = true;
            break;
        }
    });
    if (!ok || !haveYear || pos != text.size())
        return false;
    date = read;
    return true;
}
