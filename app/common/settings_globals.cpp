/*
 * Copies settings into the global variables and program-wide state that other code reads directly.
 * ApplySettingsToGlobals runs the immediate part first and adds the backup options.
 */
#include "app/common/settings_globals.h"

#include "app/common/application_hints.h"
#include "app/common/form_defaults.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "reports/qt_text.h"

StartFolders StartFoldersFromGlobals()
{
    // Must be read before ApplyImmediateSettings runs, which overwrites both folders with the
    // stored settings.
    return {PathText(BackupFolder), PathText(ReportsFolder)};
}

void ApplyImmediateSettings(const ProgramSettings& settings)
{
    SetApplicationHints(settings.Bool("Help", "Help Hints"), settings.Int("Help", "Help Delay"));
    SetProgramScreenFont(settings.Font(kScreenFont));
    ApplyDefaultsToAllForms();
    // Folders are held as bytes in the globals and as QString in the settings, hence PathBytes
    // here and PathText above.
    BackupFolder = PathBytes(settings.Text("Options", "Backup Directory"));
    ReportsFolder = PathBytes(settings.Text("Options", "Report Directory"));
    TitleEntryOrderFlag = settings.Bool("Options", "Title Entry Order");
    SaveAlways = settings.Bool("Options", "Save Always");
    Epoch = settings.Int("Dates", "Epoch");
}

void ApplySettingsToGlobals(const ProgramSettings& settings)
{
    ApplyImmediateSettings(settings);
    AutoBackupFiles = settings.Bool("Options", "Auto Backup Files");
    BackupFileCount = settings.Int("Options", "Backup File Count");
}
