/*
 * Writes the settings, then shows one message box for each section name that WriteRegistrySettings
 * returns; with none returned the user sees nothing.
 */
#include "app/common/save_program_settings.h"

#include "app/common/message_boxes.h"

void ReportRegistryWriteFailure(QWidget* parent, const QString& section)
{
    ShowPlainMessage(parent, QStringLiteral("Failed to write registry \"%1\" section").arg(section));
}

void SaveProgramSettings(QWidget* parent, const ProgramSettings& settings, const SettingsOpener& open)
{
    for (const QString& section : WriteRegistrySettings(settings, open))
        ReportRegistryWriteFailure(parent, section);
}
