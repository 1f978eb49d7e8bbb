// Windows-1252 text of the model meets Qt's Unicode text only here, for the
// report and exchange cores and the windows alike.
#pragma once

#include <QString>
#include <QStringList>

#include <span>
#include <string>
#include <string_view>

// Every byte converts.
QString FromCp1252(std::string_view text);
// Each text in turn: list lines, list items.
QStringList FromCp1252(std::span<const std::string> texts);

// Throws TextEncodingError (model/text_encoding.h), naming the character,
// for a character that Windows-1252 cannot hold.
std::string ToCp1252(const QString& text);

// File-system paths: the bytes the system takes, and their text.
std::string PathBytes(const QString& path);
QString PathText(std::string_view path);
