/*
 * Wraps the data set's backup and restore with the dialogs, the progress window and error
 * reporting. RunBackupAction fetches the tag and then backs up or restores; its actions and the
 * direct calls end in the same two wrappers, BackUpAt and RestoreDataSet, where an exception
 * becomes an error box and a false result. For a backup run by RunBackupAction, that result
 * decides whether the earlier ones are rotated.
 */
#include "app/exchange/backup_breed_files.h"

#include "app/common/common_dialogs.h"
#include "app/common/exception_guard.h"
#include "app/exchange/backup_find_files_dlg.h"
#include "app/exchange/backup_progress_window.h"
#include "exchange/backup/backup_data_set.h"
#include "exchange/backup/backup_rotation.h"
#include "exchange/backup/restore_data_set.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "reports/qt_text.h"

TBackupBreedFiles::TBackupBreedFiles(QWidget* owner, BackupClock clock) : owner_(owner), clock_(std::move(clock)) {}

void TBackupBreedFiles::RunBackupAction(int mode)
{
    tag_ = BackupTag();
    switch (mode) {
    case 0:
        BackUp(true);
        break;
    case 1:
        Restore();
        break;
    case 2:
        BackUp(false);
        break;
    default:
        break;
    }
}

void TBackupBreedFiles::BackUp(bool askName)
{
    if (!CurrentBreedFile)
        return;
    const std::string path = CurrentBreedFile->GetBreedFileName();
    // Read once, so that the proposed name and the archive carry the same time however long the
    // save dialog stays open.
    const BackupMoment moment = clock_();
    // Listed before the backup is written, so that a newly created archive is not among the
    // earlier ones.
    const std::vector<std::string> earlier = DataSetBackups(BackupFolder, path, tag_);
    std::string archiveName = DefaultBackupName(BackupFolder, path, moment);
    if (askName) {
        const std::optional<QString> chosen =
            AskFileName(owner_, {.mode = FileRequest::Mode::Save,
                                 .caption = QStringLiteral("Backup ") + PathText(path) + QStringLiteral(" as:"),
                                 .folder = PathText(BackupFolder),
                                 .fileName = PathText(archiveName),
                                 .filter = QStringLiteral("Archive Files (*.ZIP *.zip)"),
                                 .defaultSuffix = QStringLiteral("zip")});
        if (!chosen)
            return;
        archiveName = PathBytes(*chosen);
    }
    archiveName = WithZipExtension(archiveName);
    if (BackUpAt(archiveName, moment))
        RotateBackups(earlier, archiveName, BackupFileCount);
}

bool TBackupBreedFiles::BackupDataSet(const std::string& archiveName)
{
    return BackUpAt(archiveName, clock_());
}

bool TBackupBreedFiles::BackUpAt(const std::string& archiveName, const BackupMoment& moment)
{
    BackupProgressWindow window(owner_, true);
    bool done = false;
    // The leading :: picks the free function; without it the member of the same name would be
    // found. done stays false when it throws.
    RunGuarded(owner_, [&] { done = ::BackupDataSet(archiveName, tag_, moment, window); });
    return done;
}

bool TBackupBreedFiles::RestoreDataSet(const std::string& archiveName, const std::string& target, bool quiet)
{
    if (archiveName.empty() || target.empty())
        return false;
    BackupProgressWindow window(owner_, !quiet);
    bool done = false;
    RunGuarded(owner_, [&] { done = ::RestoreDataSet(archiveName, target, quiet, window); });
    return done;
}

void TBackupBreedFiles::Restore()
{
    std::string archiveName;
    std::string target;
    {
        // The inner scope destroys the dialog before the restore opens its progress window.
        TBackupFindFilesDlg selection(owner_);
        selection.SelectBackup(tag_, BackupFolder, archiveName, target);
    }
    // A cancelled selection leaves both strings empty, and RestoreDataSet then returns at once.
    RestoreDataSet(archiveName, target, false);
}
