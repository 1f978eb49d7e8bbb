/*
 * Shows a report through a temporary file whose lifetime is tied to a TemporaryReportFile object.
 * The overload for lines only supplies a writer and passes on to the general one.
 */
#include "app/common/temporary_report.h"

#include "app/common/report_file.h"
#include "app/common/report_viewer_dlg.h"
#include "model/temp_files.h"
#include "reports/qt_text.h"

#include <QFile>

TemporaryReportFile::TemporaryReportFile() : path_(CreateUniqueTempFile("P32")) {}

TemporaryReportFile::~TemporaryReportFile() { QFile::remove(Name()); }

QString TemporaryReportFile::Name() const { return PathText(path_); }

void ViewTemporaryReport(QWidget* owner, ProgramSettings& options, const QString& caption,
                         const std::function<void(const QString& fileName)>& write) {
  // Declared before the viewer and so destroyed after it: the file outlasts the window, and is
  // removed even if write throws.
  const TemporaryReportFile report;
  write(report.Name());
  if (!QFile::exists(report.Name())) return;
  TReportViewerDlg viewer(options, owner);
  viewer.ViewReport(report.Name(), caption);
}

void ViewTemporaryReport(QWidget* owner, ProgramSettings& options, const QString& caption, const QStringList& lines) {
  ViewTemporaryReport(owner, options, caption,
                      [&lines](const QString& fileName) { SaveReportText(fileName, QString(), lines); });
}
