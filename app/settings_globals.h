// The settings that, once loaded, also live outside the settings object:
// the model's start-up state (the pivot, the backup options, the two folders,
// the title entry order), the program's hints and its screen font.
#pragma once

#include "app/program_settings.h"

// The backup and report folders as start-up fixed them: the defaults of the
// two folder settings.
StartFolders StartFoldersFromGlobals();

void ApplySettingsToGlobals(const ProgramSettings& settings);
