/*
 * Sets up line edits for dates from a picture mask and reads them back. Letters for day, month and
 * year become digit places in a Qt input mask, and other characters become fixed text. Reading
 * keeps one character per place, so a part of the date is found at its position in the mask.
 */
#include "app/common/date_field.h"

#include "model/common_routines.h"
#include "model/text_basics.h"

#include <QLineEdit>
#include <QVariant>

#include <algorithm>

namespace {

constexpr QChar kBlankPlace = u'_';

bool IsDateLetter(char letter)
{
    switch (letter) {
    case 'D':
    case 'd':
    case 'M':
    case 'm':
    case 'Y':
    case 'y':
        return true;
    default:
        return false;
    }
}

// The field's hint as its form gave it, before the order was added.
constexpr char kHintWithoutOrder[] = "hintWithoutOrder";

QChar MaskCharacter(char letter)
{
    return QChar::fromLatin1(letter == '/' ? SystemDateLocale.dateSeparator : letter);
}

} // namespace

QString DateOrderText(std::string_view pictureMask)
{
    QString order;
    for (const char letter : pictureMask)
        order += IsDateLetter(letter) ? QChar::fromLatin1(UpperAscii(letter)) : MaskCharacter(letter);
    return order;
}

void SetDatePictureMask(QLineEdit* field, std::string_view pictureMask)
{
    QString inputMask;
    for (const char letter : pictureMask) {
        if (IsDateLetter(letter)) {
            inputMask += u'0'; // a digit, or left blank
        } else {
            // The backslash makes the next character literal, even one that has a meaning in input
            // masks. With a full stop as the separator, "DD/MM/YYYY" becomes "00\.00\.0000;_".
            inputMask += u'\\';
            inputMask += MaskCharacter(letter);
        }
    }
    field->setInputMask(inputMask + u';' + kBlankPlace);
    // "Not a valid date." does not say which order the field wants: its hint does.
    const QVariant given = field->property(kHintWithoutOrder);
    // Later calls start from the stored hint, so a change of mask replaces the order instead of
    // adding a second one.
    const QString hint = given.isValid() ? given.toString() : field->toolTip();
    field->setProperty(kHintWithoutOrder, hint);
    const QString order = DateOrderText(pictureMask);
    field->setToolTip(hint.isEmpty() ? order : hint + QStringLiteral(" (") + order + u')');
}

QString DateFieldText(const QLineEdit* field)
{
    // displayText keeps the blank places, which text() would leave out.
    QString text = field->displayText();
    if (!std::any_of(text.begin(), text.end(), [](QChar place) { return place.isDigit(); }))
        return {};
    return text.replace(kBlankPlace, u' ');
}
