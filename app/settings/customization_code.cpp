/*
 * Converts the customization code between a number and its grouped hexadecimal text, lists the
 * customizations it switches on, and sets the sex wording from it. Reading and writing share the
 * length of twelve digits, and the flags are tested bit by bit through FlagsContain.
 */
#include "app/settings/customization_code.h"

#include "model/common_routines.h"
#include "model/customization_flags.h"

#include <array>

namespace {

struct CustomizationLine {
    quint64 bit;
    const char* text;
};

// The order here is the order of the listed lines. The digits in a text repeat its bit in
// hexadecimal: bit 29 is 20000000, written 0000-2000-0000.
constexpr std::array<CustomizationLine, 10> kCustomizationLines{{
    {kCustomReadOnly, "Data set to read only 0000-0000-0001"},
    {kCustomDelimitedFile, "Read / Write Delimited File on Enter Screen 0000-0000-0010"},
    {kCustomNoDogBitchWording, "Remove Stud Book & dog / bitch wording 0002-0000-0000"},
    {kCustomStripCommentsAndLitters, "Strip comments, Dead End animals & Litter animals 0200-0000-0000"},
    {0x20, "Save pedigree output for Year Book publishing 0000-0000-0020"},
    {0x800, "Print registration number on name line in pedigrees. 0000-0000-0800"},
    {kCustomUpdateFlagFile, "Create Flag file for update availability 0000-0000-0040"},
    {quint64{1} << 29, "Convert v.d. to von der in animal names 0000-2000-0000"},
    {quint64{1} << 30, "Save import error file as .csv 0000-4000-0000"},
    {kCustomMaleFemaleWording, "Change dog/bitch wording to male/female 0004-0000-0000"},
}};

constexpr int kCodeDigits = 12;

int HexDigitValue(QChar digit)
{
    const char16_t c = digit.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

QString CustomizationCodeText(quint64 code)
{
    // Padded with zeros on the left: 0x20040 becomes 000000020040 and then 0000-0002-0040. Twelve
    // is a minimum width, so a code above 48 bits would lengthen the last group.
    const QString digits = QStringLiteral("%1").arg(code, kCodeDigits, 16, QLatin1Char('0')).toUpper();
    return digits.left(4) + '-' + digits.mid(4, 4) + '-' + digits.mid(8);
}

// Removes hyphens anywhere but spaces only at the ends; a space left between digits makes
// ReadCustomizationCode return 0.
QString CustomizationDigits(const QString& text)
{
    QString digits = text;
    digits.remove('-');
    return digits.trimmed();
}

// Returns 0 for empty text, more than twelve digits or any character that is not hexadecimal, so
// callers cannot tell these from a code of 0. Twelve digits fill 48 bits, so the sum cannot
// overflow; "0000-0000-0020" gives 32.
quint64 ReadCustomizationCode(const QString& text)
{
    const QString digits = CustomizationDigits(text);
    if (digits.isEmpty() || digits.size() > kCodeDigits)
        return 0;
    quint64 code = 0;
    for (const QChar digit : digits) {
        const int value = HexDigitValue(digit);
        if (value < 0)
            return 0;
        code = code * 16 + static_cast<quint64>(value);
    }
    return code;
}

QStringList ListCustomizations(quint64 code)
{
    QStringList lines;
    for (const CustomizationLine& line : kCustomizationLines) {
        if (FlagsContain(line.bit, code))
            lines << QString::fromLatin1(line.text);
    }
    return lines;
}

void SetSexWording(quint64 code)
{
    // Either flag selects the same alternative words, although the list describes them as separate
    // customizations.
    SelectSexWords(FlagsContain(kCustomNoDogBitchWording, code) || FlagsContain(kCustomMaleFemaleWording, code));
}
