// The files of one data set: its settings (".cfg"), the engine's data and
// index files (".dat", ".ix") and its dialog file (".dia"). Each is found
// without regard to letter case, since the engine writes "X.DAT" beside the
// settings file "X.cfg". Every move and deletion of them goes through one
// seam, so that tests can make one fail; the engine's own moves and
// deletions refuse a file that another workstation holds open.
#pragma once

#include "app/common/scoped_override.h"

#include <functional>
#include <string>
#include <vector>

// Positions in the list of DataSetFiles.
enum DataSetFileKind { kSettingsFile, kDataFile, kIndexFile, kDialogFile };

// The data set's ".cfg", ".dat", ".ix" and ".dia" files in this order, each
// found without regard to letter case.
std::vector<std::string> DataSetFiles(const std::string& dataSetPath);

// The file is there and is no folder (a link counts as the file it is).
bool IsPresentFile(const std::string& path);

// The first of the data set's data and index files that another workstation
// holds open; empty when none is held.
std::string FileHeldElsewhere(const std::string& dataSetPath);

struct DataSetDeletion {
  int deleted = 0;
  std::vector<std::string> remaining;  // files there that could not be deleted
};

// Deletes each of the data set's files that is there.
DataSetDeletion DeleteDataSetFiles(const std::string& dataSetPath);

// Moves one file to a name that must not exist yet; false when it did not move.
bool MoveDataSetFile(const std::string& from, const std::string& to);
// False when the file is still there; a file that is not there is no failure.
bool DeleteDataSetFile(const std::string& path);

struct DataSetFileActions {
  std::function<bool(const std::string& from, const std::string& to)> move;
  std::function<bool(const std::string& path)> remove;
};

// While it lives, moves and deletions of data-set files go through `actions`.
class ScopedDataSetFileActions : public ScopedOverride<DataSetFileActions> {
 public:
  explicit ScopedDataSetFileActions(DataSetFileActions actions);
};
