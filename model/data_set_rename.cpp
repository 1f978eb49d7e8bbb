#include "model/data_set_rename.h"

#include "model/data_set_files.h"

#include <filesystem>
#include <utility>

namespace {

struct Move {
    std::string from;
    std::string to;
};

// The new name of `file`: its extension as it is written on disk, so the
// engine's "X.DAT" becomes "Y.DAT".
std::string Renamed(const std::string& file, const std::string& newPath)
{
    return newPath + std::filesystem::path(file).extension().string();
}

} // namespace

bool DataSetNameTaken(const std::string& dataSetPath)
{
    const std::vector<std::string> files = DataSetFiles(dataSetPath);
    for (const DataSetFileKind kind : {kSettingsFile, kDataFile, kIndexFile}) {
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(files[kind], error)))
            return true;
    }
    return false;
}

DataSetRenaming MoveDataSetFiles(const std::string& oldPath, const std::string& newPath)
{
    for (const std::string* path : {&oldPath, &newPath}) {
        if (std::string held = FileHeldElsewhere(*path); !held.empty()) {
            return {DataSetRenaming::Result::InUse, std::move(held), {}};
        }
    }
    // A dialog file left under the new name holds the journal of a data set
    // that is gone; the next open would replay it onto the moved files.
    if (const std::string stale = DataSetFiles(newPath)[kDialogFile]; !DeleteDataSetFile(stale)) {
        return {DataSetRenaming::Result::NotMoved, stale, {}};
    }
    const std::vector<std::string> files = DataSetFiles(oldPath);
    std::vector<Move> done;
    for (const DataSetFileKind kind : {kSettingsFile, kDataFile, kIndexFile}) {
        if (!IsPresentFile(files[kind]))
            continue;
        const Move move{files[kind], Renamed(files[kind], newPath)};
        if (MoveDataSetFile(move.from, move.to)) {
            done.push_back(move);
            continue;
        }
        DataSetRenaming failed{DataSetRenaming::Result::NotMoved, move.from, {}};
        for (auto back = done.rbegin(); back != done.rend(); ++back) {
            if (!MoveDataSetFile(back->to, back->from))
                failed.stranded.push_back(back->to);
        }
        return failed;
    }
    DeleteDataSetFile(files[kDialogFile]);
    return {};
}
