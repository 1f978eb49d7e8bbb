#include "app/common/date_field.h"

#include "model/common_routines.h"

#include <QLineEdit>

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

} // namespace

void SetDatePictureMask(QLineEdit* field, std::string_view pictureMask)
{
    QString inputMask;
    for (const char letter : pictureMask) {
        if (IsDateLetter(letter)) {
            inputMask += u'0'; // a digit, or left blank
        } else {
            inputMask += u'\\';
            inputMask += QChar::fromLatin1(letter == '/' ? SystemDateLocale.dateSeparator : letter);
        }
    }
    field->setInputMask(inputMask + u';' + kBlankPlace);
}

QString DateFieldText(const QLineEdit* field)
{
    QString text = field->displayText();
    if (!std::any_of(text.begin(), text.end(), [](QChar place) { return place.isDigit(); }))
        return {};
    return text.replace(kBlankPlace, u' ');
}
