// The backup made when the program ends through its Exit action, while the
// data set was changed and automatic backups are on: the backup of the open
// data set under its dated name, without a dialog.
#pragma once

class QWidget;

void RunAutomaticBackup(QWidget* owner);
