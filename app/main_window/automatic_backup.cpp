#include "app/main_window/automatic_backup.h"

namespace {

int& Runs() {
  static int runs = 0;
  return runs;
}

}  // namespace

void RunAutomaticBackup(QWidget*) { ++Runs(); }

int AutomaticBackupRuns() { return Runs(); }
