/*
 * Asks for a target name, copies the open data set there behind a progress window and then tells
 * the user how it went. CopyDataSet sets the window title first, because the meter and the report
 * both read it back. AskTarget loops until it has a usable path or the user cancels, and
 * OutcomeMessage turns the copy's result into a text or nothing. Message boxes hang on the parent
 * widget, as this form is not on screen.
 */
#include "app/data_set_files/file_copy_dlg.h"

#include "app/common/message_boxes.h"
#include "app/common/progress_meter.h"
#include "app/common/restore_objects.h"
#include "app/data_set_files/breed_file_requests.h"
#include "app/data_set_files/data_set_file_messages.h"
#include "app/data_set_files/data_set_name.h"
#include "app/report_viewer/temporary_report.h"
#include "exchange/copy/data_set_copy.h"
#include "model/breed_file.h"
#include "model/data_set_file_names.h"
#include "reports/qt_text.h"

namespace {

constexpr int kFileCopyHelp = 2004;

void ShowCopyMessage(QWidget* parent, const QString& text)
{
    ShowMessage(parent, {.kind = MessageKind::Error, .text = text, .helpContext = kFileCopyHelp});
}

// What stopped the copy, or nothing to tell.
std::optional<QString> OutcomeMessage(const DataSetCopyOutcome& outcome)
{
    switch (outcome.result) {
    case DataSetCopyResult::TargetInUse:
        // front() needs a non-empty list, so an outcome of TargetInUse must carry the held file's
        // path as its first entry.
        return HeldElsewhereMessage(outcome.files.front());
    case DataSetCopyResult::TargetNotDeleted:
        return QStringLiteral(
                   "These files of the data set already there could not be deleted, so nothing was copied:\n") +
               PathLines(outcome.files);
    case DataSetCopyResult::SettingsNotCopied:
        return QStringLiteral("Config file copy failed.  Check disk free space and try again.");
    case DataSetCopyResult::Failed:
        return QStringLiteral("The copy could not be finished and has been removed.");
    case DataSetCopyResult::Copied:
    case DataSetCopyResult::Cancelled:
    case DataSetCopyResult::NotOpened:
        break;
    }
    return std::nullopt;
}

} // namespace

TFileCopyDlg::TFileCopyDlg(ProgramSettings& options, QWidget* owner) : QDialog(owner), options_(options) {}

void TFileCopyDlg::CopyDataSet(Breed_File& source, const QString& folder)
{
    setWindowTitle(CopyFileCaption(FromCp1252(source.GetBreedFullName())));
    const std::optional<QString> target = AskTarget(source, folder);
    if (!target)
        return;

    // Declared outside the block so that the outcome outlives the meter and the cursor guard,
    // which are both gone before a message box or the report opens.
    DataSetCopyOutcome outcome;
    {
        TProgressMeter meter(this);
        meter.SetTitle(windowTitle());
        meter.ShowCancel(true);
        meter.ShowMeter1(QStringLiteral("File Copy Progress"));
        // The maximum is the number of IDs because the progress callback below passes an
        // identifier as the position.
        meter.SetMax1(source.GetNumberOfIDs());
        meter.SetPosition1(0);
        TmtCursorRestore cursor;
        // Qt ignores changeOverrideCursor when no override cursor is set, so this call has to stay
        // after the guard.
        QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
        outcome =
            MakeDataSetCopy(source, PathBytes(*target),
                            {.progress = [&meter](int32_t identifier) { return meter.SetPosition1(identifier); }});
    }
    if (const std::optional<QString> message = OutcomeMessage(outcome))
        ShowCopyMessage(parentWidget(), *message);
    // Tested apart from the result, so a message and a report can follow the same copy.
    if (!outcome.report.empty())
        ViewTemporaryReport(parentWidget(), options_, windowTitle(), FromCp1252(outcome.report));
}

std::optional<QString> TFileCopyDlg::AskTarget(const Breed_File& source, const QString& folder)
{
    const FileRequest request = CopyBreedDatasetRequest(folder);
    for (;;) {
        const std::optional<QString> chosen = AskFileName(parentWidget(), request);
        if (!chosen)
            return std::nullopt;
        // This check has to come before DataSetPath, which cuts at the last full stop: "herd.old"
        // would otherwise quietly become the target "herd".
        if (const std::optional<QString> problem = DataSetNameProblem(*chosen)) {
            ShowCopyMessage(parentWidget(), *problem);
            continue;
        }
        const QString target = DataSetPath(*chosen);
        if (!IsSameDataSet(source.GetBreedFileName(), PathBytes(target)))
            return target;
        ShowCopyMessage(parentWidget(), QStringLiteral("Can't make source and destination the same file."));
    }
}
