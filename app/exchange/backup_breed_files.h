// Backups of the open data set and their restore, with their window
// (BackupProgressWindow) and the message boxes: the main window's "Backup",
// "Restore" and the automatic backup on exit run RunBackupAction; the
// imports call BackupDataSet before they change anything and RestoreDataSet
// to roll back. Each call closes the open data set and opens it again, so
// callers keep no Breed_File across it: CurrentBreedFile holds a new object
// afterwards (none when it could not be opened again).
#pragma once

#include <string>

#include "exchange/backup/backup_names.h"

class QWidget;

class TBackupBreedFiles {
public:
    explicit TBackupBreedFiles(QWidget* owner, BackupClock clock = LocalBackupMoment);

    // 0: a backup under a name the save dialog confirms; 1: a restore chosen
    // in the archive selection; 2: a backup under its dated name in
    // BackupFolder without a dialog. A backup that succeeded rotates the data
    // set's earlier backups. Any other mode does nothing. Sets the backup tag
    // first.
    void RunBackupAction(int mode);

    // The open data set into the archive (its extension made ".zip"), its
    // comment tagged only after RunBackupAction. True when the archive holds
    // the data set's three files as they were; otherwise nothing was written
    // and the user was told why (unless they pressed Cancel). An exception is
    // shown by the application's exception handler and gives false.
    bool BackupDataSet(const std::string& archiveName);
    // The data set `target` (its path without extension) from the archive,
    // then the data set that was open opened again. `quiet`: no questions and
    // no Cancel, as an import's rollback must finish. True when every file to
    // place is in place; otherwise the target is as it was.
    bool RestoreDataSet(const std::string& archiveName, const std::string& target, bool quiet);

    const std::string& Tag() const { return tag_; }

private:
    void BackUp(bool askName);
    bool BackUpAt(const std::string& archiveName, const BackupMoment& moment);
    void Restore();

    QWidget* owner_;
    BackupClock clock_;
    std::string tag_;
};
