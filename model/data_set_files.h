// Moving and deleting the files of one data set (model/data_set_file_names.h
// names them). Every move and deletion goes through one seam, so that tests
// can make one fail; the engine's own moves and deletions refuse a file that
// another workstation holds open.
#pragma once

#include "model/data_set_file_names.h"
#include "model/scoped_override.h"

#include <functional>
#include <string>
#include <vector>

struct DataSetDeletion {
    int deleted = 0;
    std::vector<std::string> remaining; // files there that could not be deleted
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
