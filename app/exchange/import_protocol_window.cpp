/*
 * Gives the import protocol its user interface: backup and restore, the report viewer, and the
 * message boxes that inform or ask. RunImportProtocol builds one ImportProtocolWindow for each
 * import and hands it, with the request, to the protocol under an exception guard. The methods
 * that ask a question return true only for Yes, so another answer counts as No. The object keeps
 * nothing between calls except the owner and the options.
 */
#include "app/exchange/import_protocol_window.h"

#include "app/common/exception_guard.h"
#include "app/common/message_boxes.h"
#include "app/exchange/backup_breed_files.h"
#include "app/report_viewer/report_viewer_dlg.h"
#include "exchange/import/import_window.h"
#include "model/folder_path.h"
#include "reports/qt_text.h"

namespace {

class ImportProtocolWindow : public ImportWindow {
public:
    ImportProtocolWindow(QWidget* owner, ProgramSettings& options) : owner_(owner), options_(options) {}

    // A new TBackupBreedFiles serves each call, so nothing but the archive name links this backup
    // with a later RestoreDataSet.
    bool BackupDataSet(const std::string& archiveName) override
    {
        return TBackupBreedFiles(owner_).BackupDataSet(archiveName);
    }
    bool RestoreDataSet(const std::string& archiveName, const std::string& dataSet) override
    {
        return TBackupBreedFiles(owner_).RestoreDataSet(archiveName, dataSet, true);
    }
    bool ProceedWithoutBackup() override
    {
        return ShowMessage(owner_,
                           {MessageKind::Warning, QStringLiteral("Unable to make data set backup.\nProceed anyway?"),
                            QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Help,
                            kHelpProceedWithoutBackup}) == QDialogButtonBox::Yes;
    }
    void ShowBackupRequired() override
    {
        ShowMessage(owner_, {MessageKind::Error, QStringLiteral("Unable to make data set backup, can't proceed."),
                             QDialogButtonBox::Ok | QDialogButtonBox::Help, kHelpBackupRequired});
    }
    // Purely informative: there is no choice to return, and the box has neither a Help button nor
    // a help context.
    void ShowSimulationRefused() override
    {
        ShowMessage(owner_, {MessageKind::Error,
                             QStringLiteral("Another workstation has this data set open, so a simulation could not "
                                            "be undone.\nNothing was read. Close the data set there and try again."),
                             QDialogButtonBox::Ok});
    }
    bool ProceedWithoutUndo() override
    {
        return ShowMessage(owner_, {MessageKind::Warning,
                                    QStringLiteral("Another workstation has this data set open.\nIf you answer No "
                                                   "at the end, the import cannot be undone.\nImport anyway?"),
                                    QDialogButtonBox::Yes | QDialogButtonBox::No}) == QDialogButtonBox::Yes;
    }
    void ViewReport(const std::string& reportName, std::string_view caption, std::string_view fileName) override
    {
        // The viewer lives only for this call. It opens `reportName`, while `fileName` goes only
        // into the title.
        TReportViewerDlg viewer(options_, owner_);
        // The caption is Windows-1252 text but the file names are paths, so each needs its own
        // conversion before they are joined.
        viewer.ViewReport(PathText(reportName), FromCp1252(caption) + PathText(fileName));
    }
    bool KeepAdditions(std::string_view question, int helpContext) override
    {
        return ShowMessage(owner_, {MessageKind::Confirmation, FromCp1252(question),
                                    QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Help,
                                    helpContext}) == QDialogButtonBox::Yes;
    }
    // The message is the user's way back to the original data, so it names both the archive that
    // holds it and the folder to restore it into; FolderPart cuts the data set's path down to that
    // folder.
    void ShowRestoreFailed(const std::string& archiveName, const std::string& dataSet) override
    {
        ShowMessage(owner_,
                    {MessageKind::Error,
                     QStringLiteral("Unable to restore data set.\nOriginal data set now saved in archive:\n") +
                         PathText(archiveName) + QStringLiteral(".\nRestore it into ") + PathText(FolderPart(dataSet)) +
                         QStringLiteral(" with File | Restore, \"Open Other Backup Not Shown\"."),
                     QDialogButtonBox::Ok | QDialogButtonBox::Help, kHelpRestoreFailed});
    }

private:
    QWidget* owner_;
    ProgramSettings& options_;
};

} // namespace

void RunImportProtocol(QWidget* owner, ProgramSettings& options, const ImportRequest& request)
{
    ImportProtocolWindow window(owner, options);
    // The two-argument call picks the protocol's own overload, not this function again. `window`
    // is declared outside the guard, so it outlives the guarded call that uses it by reference.
    RunGuarded(owner, [&] { RunImportProtocol(request, window); });
}
