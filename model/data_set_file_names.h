// The files of one data set: its settings (".cfg"), the engine's data and
// index files (".dat", ".ix") and its dialog file (".dia"). Each is found
// without regard to letter case, since the engine writes "X.DAT" beside the
// settings file "X.cfg".
#pragma once

#include <string>
#include <vector>

// Positions in the list of DataSetFiles.
enum DataSetFileKind { kSettingsFile, kDataFile, kIndexFile, kDialogFile };

// The data set's ".cfg", ".dat", ".ix" and ".dia" files in this order, each
// found without regard to letter case.
std::vector<std::string> DataSetFiles(const std::string& dataSetPath);

// `otherPath` (a path without extension) reaches one of the files of the
// data set `dataSetPath`, by whatever name: letter case, a relative path or
// a link.
bool IsSameDataSet(const std::string& dataSetPath, const std::string& otherPath);

// The file is there and is no folder (a link counts as the file it is).
bool IsPresentFile(const std::string& path);

// The first of the data set's data, index and dialog files that another
// workstation holds open; empty when none is held.
std::string FileHeldElsewhere(const std::string& dataSetPath);
