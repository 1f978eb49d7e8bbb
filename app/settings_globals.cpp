/*
 * Carries loaded settings into the model's globals, the hints and the screen font, and reads the
 * two folder globals back as defaults for the settings. The globals keep folders as encoded file
 * names, the settings as QString, so both directions convert.
 */
#include "app/settings_globals.h"

#include "app/application_hints.h"
#include "app/form_defaults.h"
#include "model/breed_file.h"
#include "model/common_routines.h"

#include <QFile>

namespace {

QString FolderText(const std::string& folder) { return QFile::decodeName(QByteArray::fromStdString(folder)); }

std::string FolderPath(const QString& folder) { return QFile::encodeName(folder).toStdString(); }

}  // namespace

StartFolders StartFoldersFromGlobals() { return {FolderText(BackupFolder), FolderText(ReportsFolder)}; }

void ApplyImmediateSettings(const ProgramSettings& settings) {
  SetApplicationHints(settings.Bool("Help", "Help Hints"), settings.Int("Help", "Help Delay"));
  SetProgramScreenFont(settings.Font(kScreenFont));
  ApplyDefaultsToAllForms();
  BackupFolder = FolderPath(settings.Text("Options", "Backup Directory"));
  ReportsFolder = FolderPath(settings.Text("Options", "Report Directory"));
  TitleEntryOrderFlag = settings.Bool("Options", "Title Entry Order");
  SaveAlways = settings.Bool("Options", "Save Always");
  Epoch = settings.Int("Dates", "Epoch");
}

// Adds to the immediate settings the two backup options, which ApplyImmediateSettings leaves as
// they were.
void ApplySettingsToGlobals(const ProgramSettings& settings) {
  ApplyImmediateSettings(settings);
  AutoBackupFiles = settings.Bool("Options", "Auto Backup Files");
  BackupFileCount = settings.Int("Options", "Backup File Count");
}
