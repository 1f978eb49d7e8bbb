/*
 * Converts text and paths between the model's byte strings and Qt's strings; text passes through
 * UTF-8 in both directions.
 */
#include "reports/qt_text.h"

#include "model/text_encoding.h"

#include <QFile>

QString FromCp1252(std::string_view text)
{
    return QString::fromStdString(Cp1252ToUtf8(text));
}

QStringList FromCp1252(std::span<const std::string> texts)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts)
        list << FromCp1252(text);
    return list;
}

std::string ToCp1252(const QString& text)
{
    return Utf8ToCp1252(text.toStdString());
}

std::string PathBytes(const QString& path)
{
    // Paths use the file system's own encoding instead of Windows-1252, so a file name need not
    // fit that character set.
    return QFile::encodeName(path).toStdString();
}

QString PathText(std::string_view path)
{
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}
