/*
 * Writes a report to a temporary file and shows it modally. The overload taking a caption function
 * does the work; the other two wrap their arguments and call it.
 */
#include "app/report_viewer/temporary_report.h"

#include "app/report_viewer/report_file.h"
#include "app/report_viewer/report_viewer_dlg.h"
#include "model/temp_files.h"
#include "reports/qt_text.h"

#include <QFile>

void ViewTemporaryReport(QWidget* owner, ProgramSettings& options, const std::function<QString()>& caption,
                         const std::function<void(const QString& fileName)>& write)
{
    // Declared before the viewer and so destroyed after it: the file lasts as long as the window.
    const TempFile report("P32");
    const QString fileName = PathText(report.Path());
    write(fileName);
    if (!QFile::exists(fileName))
        return;
    TReportViewerDlg viewer(options, owner);
    viewer.ViewReport(fileName, caption());
}

void ViewTemporaryReport(QWidget* owner, ProgramSettings& options, const QString& caption,
                         const std::function<void(const QString& fileName)>& write)
{
    // Capturing by reference is enough, since the caption is asked for before this call returns.
    ViewTemporaryReport(
        owner, options, [&caption] { return caption; }, write);
}

void ViewTemporaryReport(QWidget* owner, ProgramSettings& options, const QString& caption, const QStringList& lines)
{
    // The caption is left out of the file because the viewer shows it as its title and adds it
    // when saving. An empty list writes an empty file, so no window opens.
    ViewTemporaryReport(owner, options, caption,
                        [&lines](const QString& fileName) { SaveReportText(fileName, QString(), lines); });
}
