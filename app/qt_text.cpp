/*
 * Moves text between Qt strings and byte strings: Windows-1252 text passes through UTF-8, while
 * paths use Qt's own file-name encoding in both directions.
 */
#include "app/qt_text.h"

#include "model/text_encoding.h"

#include <QFile>

QString FromCp1252(std::string_view text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

std::string ToCp1252(const QString& text) { return Utf8ToCp1252(text.toStdString()); }

std::string PathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString PathText(std::string_view path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}
