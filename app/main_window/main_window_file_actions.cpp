// The main window's actions on the open data set's files: backup, restore,
// copy, rename and delete. Backup and restore close the data set and open it
// again themselves; rename and delete close it first and open it again
// unless it is gone.
#include "app/main_window/main_window.h"

#include "app/data_set_files/breed_file_requests.h"
#include "app/data_set_files/data_set_name.h"
#include "app/data_set_files/file_copy_dlg.h"
#include "app/data_set_files/file_delete_dlg.h"
#include "app/data_set_files/file_rename_dlg.h"
#include "app/exchange/backup_breed_files.h"
#include "app/main_window/update_notice.h"
#include "app/options/program_options_dlg.h"
#include "app/settings/customization_code.h"
#include "model/breed_file.h"
#include "model/customization_flags.h"
#include "reports/qt_text.h"

#include <filesystem>

namespace {

constexpr int kDeleteFileHelp = 2005;

} // namespace

void TMain_Window::ActionBackupExecute()
{
    TBackupBreedFiles(this).RunBackupAction(0);
    FinishOpening();
}

void TMain_Window::ActionRestoreExecute()
{
    TBackupBreedFiles(this).RunBackupAction(1);
    FinishOpening();
}

void TMain_Window::ActionCopyExecute()
{
    TFileCopyDlg copy(options_->Settings(), this);
    copy.CopyDataSet(*CurrentBreedFile, dataSetFolder_);
}

void TMain_Window::ActionRenameFileExecute()
{
    const QString oldName = PathText(CurrentBreedFile->GetBreedFileName());
    const QString settingsFile = openSettingsFile_;
    TFileRenameDlg rename(this);
    rename.SetOldName(oldName);
    CloseOpenDataSet();
    rename.RenameDataSet();
    // Nothing moved: the data set opens again as it was opened before.
    const QString renamed = rename.NewName() == oldName ? settingsFile : SettingsFileName(rename.NewName());
    if (OpenBreedDataSet(renamed)) {
        lastUsed_.Add(renamed);
        ShowRecentFiles();
    }
}

// Without an open data set the user picks the data set to delete.
void TMain_Window::ActionDeleteFileExecute()
{
    QString dataSetPath;
    const QString settingsFile = openSettingsFile_;
    if (CurrentBreedFile) {
        dataSetPath = PathText(CurrentBreedFile->GetBreedFileName());
    } else {
        FileRequest request = OpenPedigreeFileRequest(dataSetFolder_);
        request.mode = FileRequest::Mode::Open;
        request.helpContext = kDeleteFileHelp;
        const std::optional<QString> chosen = AskFileName(this, request);
        if (!chosen || RefuseDataSetName(*chosen))
            return;
        dataSetPath = DataSetPath(*chosen);
    }
    CloseOpenDataSet();
    TFileDeleteDlg confirm(this);
    if (confirm.ConfirmAndDeleteDataSet(dataSetPath)) {
        // Its update notice would greet a new data set of the name; with bit
        // 0x40 the file is the sequential export's own.
        if (!FlagsContain(kCustomUpdateFlagFile, CustomizationCode())) {
            std::error_code notDeleted;
            std::filesystem::remove(UpdateFileName(PathBytes(dataSetPath)), notDeleted);
        }
        setWindowTitle(QStringLiteral("Stirpex"));
    } else if (!settingsFile.isEmpty()) {
        OpenBreedDataSet(settingsFile);
    }
    UpdateActionStates();
}
