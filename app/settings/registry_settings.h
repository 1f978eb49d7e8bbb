// The program settings in the user's settings store (QSettings: one group per
// section, value names as the table spells them, Booleans as 0 or 1).
#pragma once

#include "app/settings/program_settings.h"

#include <QSettings>
#include <QStringList>

#include <functional>
#include <memory>

// Opens the settings store afresh; each section is written through its own
// opening so that a failed section can be told from the others.
using SettingsOpener = std::function<std::unique_ptr<QSettings>()>;

// The store of this user: organisation "Quillfen Software", the product name.
SettingsOpener ProgramRegistry();

void ReadRegistrySettings(ProgramSettings& settings, const SettingsOpener& open);

// Writes every section in table order (the dialog sections only when
// "Keep Current Settings on Exit" is ticked) and returns the sections whose
// writing failed; the others are written all the same.
QStringList WriteRegistrySettings(const ProgramSettings& settings, const SettingsOpener& open);
