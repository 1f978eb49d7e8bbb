// One stored program setting: its kind and how a stored text reads as it.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

enum class SettingType {
    Boolean, // stored as the integer 0 or 1
    Integer,
    SmallInteger, // an integer held in 16 bits
    Text,
    FontStyle,       // " Bold", " Italic" or both, in that order
    ScreenFontStyle, // "Italic" or empty: the screen font never keeps bold
    NumberedList,    // "Count" and "Name 1" ... "Name <Count>", a section of its own
};

using SettingValue = std::variant<bool, int, QString, QStringList>;

// The value a stored text gives for a setting of `type`; none when the text
// does not read as one (the caller then keeps the default).
std::optional<SettingValue> ParseSettingText(SettingType type, const QString& text);
