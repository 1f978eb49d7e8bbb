// The settings that, once loaded, also live outside the settings object:
// the model's start-up state (the pivot, the backup options, the two folders,
// the title entry order, saving unchanged records), the program's hints and
// its screen font.
#pragma once

#include "app/settings/program_settings.h"

// The backup and report folders as start-up fixed them: the defaults of the
// two folder settings.
StartFolders StartFoldersFromGlobals();

// The values that take effect as soon as they are set: hints, the screen
// font (on every window), the pivot, the two folders, the title entry order
// and whether unchanged records are saved.
void ApplyImmediateSettings(const ProgramSettings& settings);

// All of them, with the backup options, which are taken only at start.
void ApplySettingsToGlobals(const ProgramSettings& settings);
