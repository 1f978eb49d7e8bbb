// A report as text lines: read from the file a report wrote, saved as a
// text file. Both files hold Windows-1252 text; saved lines end with CR LF.
#pragma once

#include <QString>
#include <QStringList>

enum class ReportFileStatus { Missing, Empty, Loaded };

struct ReportFile {
    ReportFileStatus status = ReportFileStatus::Missing;
    QStringList lines;
};

// Throws std::runtime_error when the file exists but cannot be read.
ReportFile ReadReportFile(const QString& fileName);

// The caption and an empty line when the caption is not empty, then every
// line whole. Throws std::runtime_error when the file cannot be written, and
// TextEncodingError for a character that Windows-1252 cannot hold.
void SaveReportText(const QString& fileName, const QString& caption, const QStringList& lines);
