// Loading the program settings at start: from the user's settings store, or
// once from the legacy ".int" file, which is then moved into the store and
// deleted.
#pragma once

#include "app/settings/program_settings.h"
#include "app/settings/registry_settings.h"

#include <QString>
#include <QStringList>

#include <string>

struct SettingsLoadResult {
    bool migrated = false;      // the legacy file was read
    QStringList failedSections; // sections the store did not take
    QString legacyError;        // the legacy file could not be read; the store was read instead
};

// The legacy file: the program file's name with the extension ".int", in
// the program folder.
std::string LegacySettingsFileName();

// When `legacyFileName` names an existing file (letter case ignored): read
// it, write every section to the store, and delete it only when every section
// was written. Otherwise read the store.
SettingsLoadResult LoadProgramSettings(ProgramSettings& settings, const SettingsOpener& open,
                                       const std::string& legacyFileName);
