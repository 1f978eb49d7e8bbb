/*
 * Turns a stored text into a typed value, or into nothing when it does not fit, and never throws
 * for bad text. Both font styles pass through decode and encode, so any text is accepted but only
 * the standard spellings are kept.
 */
#include "app/settings/setting_value.h"

#include "app/settings/font_style_text.h"

#include <limits>

namespace {

std::optional<int> ParseInteger(const QString& text)
{
    bool ok = false;
    // Decimal only; "12 ", with its blank, gives 12, while "0x10", "1.5", an empty text and a
    // number too large for int give none.
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<bool> ParseBoolean(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
        return false;
    // Any number other than 0 counts as true, so "-1" and "2" are true; a word such as "yes" gives
    // none.
    if (const auto number = ParseInteger(trimmed))
        return *number != 0;
    return std::nullopt;
}

} // namespace

std::optional<SettingValue> ParseSettingText(SettingType type, const QString& text)
{
    switch (type) {
    case SettingType::Boolean:
        if (const auto value = ParseBoolean(text))
            return SettingValue(*value);
        return std::nullopt;
    case SettingType::Integer:
        if (const auto value = ParseInteger(text))
            return SettingValue(*value);
        return std::nullopt;
    case SettingType::SmallInteger:
        // Out of range means no value, not a clipped one: 32767 is accepted and 40000 is refused.
        // The result is still held as an int.
        if (const auto value = ParseInteger(text);
            value && *value >= std::numeric_limits<qint16>::min() && *value <= std::numeric_limits<qint16>::max()) {
            return SettingValue(*value);
        }
        return std::nullopt;
    case SettingType::Text:
        return SettingValue(text);
    case SettingType::FontStyle:
        return SettingValue(EncodeFontStyle(DecodeFontStyle(text)));
    case SettingType::ScreenFontStyle:
        return SettingValue(EncodeScreenFontStyle(DecodeScreenFontStyle(text)));
    case SettingType::NumberedList:
        // A list is spread over several stored values, so no single text can give one;
        // ReadNumberedList puts it together.
        break;
    }
    return std::nullopt;
}
