// How a report reaches the user: its text goes into a new file "P32…" in the
// temporary folder, the report viewer shows that file under a caption, and
// the file is deleted afterwards, also when writing or showing it fails.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class ProgramSettings;
class QWidget;

// `write` fills the file it is given. The viewer opens only when the file
// still exists afterwards (a cancelled report may delete it); an empty file
// shows nothing.
void ViewTemporaryReport(QWidget* owner, ProgramSettings& options, const QString& caption,
                         const std::function<void(const QString& fileName)>& write);

// The same with the caption taken once the file is written: a report names
// its subject in its caption while it writes.
void ViewTemporaryReport(QWidget* owner, ProgramSettings& options, const std::function<QString()>& caption,
                         const std::function<void(const QString& fileName)>& write);

// The same for report lines the caller holds.
void ViewTemporaryReport(QWidget* owner, ProgramSettings& options, const QString& caption, const QStringList& lines);
