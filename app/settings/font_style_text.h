// The style of a font as the settings keep it in text.
#pragma once

#include <QString>

struct FontStyleFlags {
    bool bold = false;
    bool italic = false;
};

// "" + " Bold" when bold + " Italic" when italic.
QString EncodeFontStyle(FontStyleFlags style);
// Bold when the text contains "Bold", italic when it contains "Italic".
FontStyleFlags DecodeFontStyle(const QString& text);

// The screen font keeps italic only: "Italic" or empty.
QString EncodeScreenFontStyle(FontStyleFlags style);
// Only the exact text "Italic" is italic; anything else is the regular style.
FontStyleFlags DecodeScreenFontStyle(const QString& text);
