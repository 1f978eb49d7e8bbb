// The name by which a data set is opened, copied, renamed and deleted: the
// full name of its settings file (".cfg"); the engine and the settings file
// take the same name without that extension. And the captions that show a
// data set's breed.
#pragma once

#include <QString>

#include <optional>

// Why the name cannot name a data set, or nothing when it can. The engine
// and the settings file replace whatever follows the last full stop, and the
// engine splits a name at ";" into separate data and index names: either
// would reach the files of another data set.
std::optional<QString> DataSetNameProblem(const QString& fileName);

// Why the file at the name cannot be opened as a data set: it is neither
// empty (a data set still to be set up) nor a settings file. Nothing when it
// can, or when there is no file.
std::optional<QString> SettingsFileProblem(const QString& fileName);

// The settings file's full name: the name with ".cfg" added when it has no
// extension of its own.
QString SettingsFileName(const QString& fileName);

// The file exists, its name found without regard to letter case.
bool SettingsFileExists(const QString& fileName);

// The data set's name as the engine takes it: the settings file's full name
// without its extension.
QString DataSetPath(const QString& fileName);

// Where new data sets go unless the user chooses another folder: "Breed
// Data" in the user data folder.
QString BreedDataFolder();

// "Pedigree for " and the breed's name, together at most 113 characters,
// then the data set's name in brackets; " - Read Only" when read-only.
QString PedigreeCaption(const QString& breedName, const QString& dataSetPath, bool readOnly);

// "Copy File from " and the breed's name, together at most 115 characters,
// then " data set".
QString CopyFileCaption(const QString& breedName);
