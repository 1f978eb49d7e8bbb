/*
 * Writes, blanks and reads dates by picture mask. ForEachPiece is the single parser of masks: it
 * hands fields and literals, left to right, to the visitor of each public function, so all three
 * agree on the layout. Reading goes by position alone, so text written with packed blanks may not
 * read back by the same mask. Whether a date exists is not tested here.
 */
#include "model/date_picture.h"

#include "model/text_basics.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

// Literal also stands for the separator and for escaped characters.
enum class FieldKind { Literal, Day, Month, MonthName, Year };

FieldKind KindOf(char letter)
{
    // Both cases of a letter are the same kind of field; the case itself stays in
    // MaskPiece::letter and later chooses the padding.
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

// One piece of a mask: a field of `width` places, or a literal character.
struct MaskPiece {
    FieldKind kind;
    char letter;  // the mask letter of a field, a literal's character
    size_t width; // places in the text
};

// Splits the mask into fields and literals; '/' becomes the separator.
template <typename Visit>
void ForEachPiece(std::string_view mask, char separator, Visit&& visit)
{
    size_t i = 0;
    while (i < mask.size()) {
        const char ch = mask[i];
        // A backslash at the very end has nothing to escape and falls through to be a literal
        // itself.
        if (ch == '\\' && i + 1 < mask.size()) {
            visit(MaskPiece{FieldKind::Literal, mask[i + 1], 1});
            i += 2;
        } else if (ch == '/') {
            visit(MaskPiece{FieldKind::Literal, separator, 1});
            ++i;
        } else if (KindOf(ch) == FieldKind::Literal) {
            visit(MaskPiece{FieldKind::Literal, ch, 1});
            ++i;
        } else {
            size_t end = i;
            // The run is compared by exact letter, so "Dd" is two fields of one place and not one
            // field of two.
            while (end < mask.size() && mask[end] == ch)
                ++end;
            visit(MaskPiece{KindOf(ch), ch, end - i});
            i = end;
        }
    }
}

bool IsUpper(char letter)
{
    return letter >= 'A' && letter <= 'Z';
}

// Appends the number, padded in front to `width` places (blanks are left
// out when packed).
void AppendPadded(std::string& out, int value, size_t width, char pad, bool packBlanks)
{
    // Sixteen characters hold any 32-bit int with its sign, so to_chars cannot run out of room.
    std::array<char, 16> digits;
    const size_t length = static_cast<size_t>(std::to_chars(digits.begin(), digits.end(), value).ptr - digits.begin());
    // Packing drops only blanks, never zeros. A number wider than its field is written whole: 12
    // in one place still gives "12".
    if (length < width && !(pad == ' ' && packBlanks))
        out.append(width - length, pad);
    out.append(digits.data(), length);
}

bool ReadNumber(std::string_view field, int& value)
{
    field = TrimText(field);
    // Nine digits at most keep the value at 999999999 or less, which a 32-bit int holds without
    // overflow.
    if (field.empty() || field.size() > 9)
        return false;
    value = 0;
    for (const char ch : field) {
        // Signs and inner blanks are refused too. `value` may then hold a partial number, so a
        // caller must not use it after false.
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
        // The first match wins. "Mar" reads as 3, "Ma" as nothing; where two names share their
        // first three letters, that abbreviation means the earlier month.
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
            out += piece.letter;
            break;
        case FieldKind::Day:
            AppendPadded(out, date.day, piece.width, pad, packBlanks);
            break;
        case FieldKind::Month:
            AppendPadded(out, date.month, piece.width, pad, packBlanks);
            break;
        case FieldKind::Year: {
            // The year has four places at least; a narrower field keeps its last digits.
            std::string year;
            // Padded with zeros even for lower case, so year 5 is "0005". For 1990 in two places
            // the append below starts at offset 4 - 2 and writes "90".
            AppendPadded(year, date.year, std::max<size_t>(piece.width, 4), '0', false);
            out.append(year, year.size() - std::min(piece.width, year.size()));
            break;
        }
        case FieldKind::MonthName: {
            // A month outside 1 to 12 gives an empty name instead of an index outside the array.
            std::string name = date.month >= 1 && date.month <= 12 ? locale.monthNames[date.month - 1] : std::string();
            if (IsUpper(piece.letter))
                name = UpperAscii(name);
            // Cutting comes before padding; otherwise the count of blanks would wrap around for a
            // name longer than its field.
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
    // "DD/MM/YYYY" with '.' as separator gives two blanks, '.', two blanks, '.', four blanks.
    std::string out;
    ForEachPiece(mask, locale.dateSeparator, [&](const MaskPiece& piece) {
        if (piece.kind == FieldKind::Literal)
            out += piece.letter;
        else
            out.append(piece.width, ' ');
    });
    return out;
}

bool ReadDateByMask(std::string_view text, std::string_view mask, const DateLocale& locale, DateParts& date)
{
    // Day and month start at 1 for masks that lack them: "05/1990" read by "MM/YYYY" is day 1,
    // month 5, year 1990.
    DateParts read{1, 1, 0};
    bool haveYear = false;
    bool ok = true;
    size_t pos = 0;
    ForEachPiece(mask, locale.dateSeparator, [&](const MaskPiece& piece) {
        // Past the end of the text the field is empty, which the readers refuse; substr would
        // throw there.
        const std::string_view field = pos < text.size() ? text.substr(pos, piece.width) : std::string_view();
        pos += piece.width;
        switch (piece.kind) {
        case FieldKind::Literal:
            // Literals are skipped without comparing, so "05-06-1990" reads by "DD/MM/YYYY".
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
    // After the walk `pos` is the full width of the mask, so shorter and longer texts both fail.
    if (!ok || !haveYear || pos != text.size())
        return false;
    // Set only on success; a failed read leaves the caller's date as it was.
    date = read;
    return true;
}
