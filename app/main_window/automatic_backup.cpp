/*
 * Runs action 2 of a backup object that exists just for this call.
 */
#include "app/main_window/automatic_backup.h"

#include "app/exchange/backup_breed_files.h"

void RunAutomaticBackup(QWidget* owner)
{
    TBackupBreedFiles(owner).RunBackupAction(2);
}
