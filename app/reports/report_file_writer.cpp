/*
 * Opens a report target on the given file, lets the callback fill it and removes the file again if
 * the callback returns false. A data set must be open, otherwise it throws before anything is
 * written.
 */
#include "app/reports/report_file_writer.h"

#include "app/common/restore_objects.h"
#include "app/settings/program_settings.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "reports/qt_text.h"
#include "reports/report_file_target.h"

#include <QFile>

#include <stdexcept>

void WriteReportFile(const ProgramSettings& options, const QString& fileName,
                     const std::function<bool(ReportTarget& target)>& build)
{
    if (!CurrentBreedFile)
        throw std::logic_error("no data set is open");
    const TmtCursorRestore cursor;
    QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    ReportFileTarget report(*CurrentBreedFile, PathBytes(fileName), PrinterCharsPerLine,
                            options.Int("Options", "COI Generations"));
    const bool show = build(report.Target());
    // Closed before the removal, because Windows does not normally delete a file that is still
    // open.
    report.Close();
    if (!show)
        QFile::remove(fileName);
}
