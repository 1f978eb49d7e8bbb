/*
 * Bold and italic flags go to settings text and back. Decoding a text and encoding it again puts
 * it in standard form, so "Italic Bold" comes back as " Bold Italic", leading space included.
 */
#include "app/settings/font_style_text.h"

QString EncodeFontStyle(FontStyleFlags style)
{
    QString text;
    if (style.bold)
        text += QStringLiteral(" Bold");
    if (style.italic)
        text += QStringLiteral(" Italic");
    return text;
}

FontStyleFlags DecodeFontStyle(const QString& text)
{
    return {text.contains(QStringLiteral("Bold")), text.contains(QStringLiteral("Italic"))};
}

QString EncodeScreenFontStyle(FontStyleFlags style)
{
    return style.italic ? QStringLiteral("Italic") : QString();
}

FontStyleFlags DecodeScreenFontStyle(const QString& text)
{
    return {false, text == QStringLiteral("Italic")};
}
