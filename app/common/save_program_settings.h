// Writing the program settings from a window: each section the store did not
// take is reported to the user by name.
#pragma once

#include "app/settings/program_settings.h"
#include "app/settings/registry_settings.h"

#include <QString>

class QWidget;

// "Failed to write registry "<section>" section".
void ReportRegistryWriteFailure(QWidget* parent, const QString& section);

// Writes the settings and reports each section that failed.
void SaveProgramSettings(QWidget* parent, const ProgramSettings& settings, const SettingsOpener& open);
