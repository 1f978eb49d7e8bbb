// The backup made when the program ends through its Exit action, while the
// data set was changed and automatic backups are on: the backup of the open
// data set without a dialog.
#pragma once

class QWidget;

void RunAutomaticBackup(QWidget* owner);

// How many automatic backups ran in this run.
int AutomaticBackupRuns();
