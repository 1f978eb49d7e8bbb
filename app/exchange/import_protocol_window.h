// The import protocol with this program's windows, all owned by the import
// dialog: the backup and restore of TBackupBreedFiles, the report viewer and
// the message boxes. Every import dialog runs its reader through it.
#pragma once

#include "exchange/import/import_protocol.h"

class ProgramSettings;
class QWidget;

// Help contexts of the protocol's messages.
inline constexpr int kHelpBackupRequired = 1147;
inline constexpr int kHelpProceedWithoutBackup = 1148;
inline constexpr int kHelpRestoreFailed = 1150;

// Runs the protocol under the owner's exception guard: a failure of the
// reader reaches the application's exception handler once the data set is
// back as it was.
void RunImportProtocol(QWidget* owner, ProgramSettings& options, const ImportRequest& request);
