// Giving a closed data set's files a new name in the same folder: all of
// them or none. A move that fails puts back what was already moved, so the
// data set never ends split between two names.
#pragma once

#include <string>
#include <vector>

// One of the ".cfg", ".dat" and ".ix" files of `dataSetPath` exists.
bool DataSetNameTaken(const std::string& dataSetPath);

struct DataSetRenaming {
    enum class Result { Renamed, InUse, NotMoved };
    Result result = Result::Renamed;
    // The file another workstation holds, or the one that did not move.
    std::string file;
    // Files that moved and could not be moved back: they carry the new name.
    std::vector<std::string> stranded;
};

// Deletes a dialog file left under `newPath`, moves the settings, data and
// index files there (each keeps its extension as written), then deletes the
// old dialog file. Nothing moves while a workstation holds either name.
DataSetRenaming MoveDataSetFiles(const std::string& oldPath, const std::string& newPath);
