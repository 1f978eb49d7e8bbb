/*
 * Converts between Windows-1252 bytes on disk and a list of lines, holding the whole text in
 * memory. Reading accepts LF and CR LF endings; a missing or empty file is reported as a status, a
 * failed open as an exception.
 */
#include "app/report_viewer/report_file.h"

#include "reports/qt_text.h"

#include <QFile>
#include <QSaveFile>

#include <stdexcept>

ReportFile ReadReportFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("Cannot read the report " + fileName.toStdString() + ": " +
                                 file.errorString().toStdString());
    }
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return {ReportFileStatus::Empty, {}};
    QList<QByteArray> pieces = bytes.split('\n');
    // "a\r\nb\r\n" splits into "a\r", "b\r" and an empty piece after the last LF, which is not a
    // line.
    if (bytes.endsWith('\n'))
        pieces.removeLast();
    ReportFile report{ReportFileStatus::Loaded, {}};
    report.lines.reserve(pieces.size());
    for (QByteArray& piece : pieces) {
        if (piece.endsWith('\r'))
            piece.chop(1);
        report.lines << FromCp1252(std::string_view(piece.constData(), static_cast<std::size_t>(piece.size())));
    }
    return report;
}

void SaveReportText(const QString& fileName, const QString& caption, const QStringList& lines)
{
    // All text is encoded before the file is opened, so a character that cannot be encoded leaves
    // an existing file untouched.
    std::string text;
    if (!caption.isEmpty())
        text += ToCp1252(caption) + "\r\n\r\n";
    for (const QString& line : lines)
        text += ToCp1252(line) + "\r\n";
    QSaveFile file(fileName);
    // QSaveFile replaces the target only in commit(), so a failed write keeps the old file.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0 ||
        !file.commit()) {
        throw std::runtime_error("Cannot write the report " + fileName.toStdString() + ": " +
                                 file.errorString().toStdString());
    }
}
