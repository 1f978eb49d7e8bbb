// How a report reaches the user: its text goes into a new file "P32…" in the
// temporary folder, the report viewer shows that file under a caption, and
// the file is deleted afterwards, also when writing or showing it fails.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

class ProgramSettings;
class QWidget;

// A new empty file "P32…" in the temporary folder, deleted when the object
// goes, on every way out.
class TemporaryReportFile {
 public:
  // Throws std::runtime_error, naming the folder, when it cannot be created.
  TemporaryReportFile();
  ~TemporaryReportFile();
  TemporaryReportFile(const TemporaryReportFile&) = delete;
  TemporaryReportFile& operator=(const TemporaryReportFile&) = delete;

  const std::string& Path() const { return path_; }
  QString Name() const;

 private:
  std::string path_;
};

// `write` fills the file it is given. The viewer opens only when the file
// still exists afterwards (a cancelled report may delete it); an empty file
// shows nothing.
void ViewTemporaryReport(QWidget* owner, ProgramSettings& options, const QString& caption,
                         const std::function<void(const QString& fileName)>& write);

// The same for report lines the caller holds.
void ViewTemporaryReport(QWidget* owner, ProgramSettings& options, const QString& caption, const QStringList& lines);
