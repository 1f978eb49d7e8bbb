/*
 * Sends moves and deletions of data-set files through one replaceable pair of functions, which
 * InstalledActions holds. A deletion is judged by whether the file is gone afterwards, not by what
 * the action returned.
 */
#include "model/data_set_files.h"

#include "engine/file_io.h"

#include <utility>

namespace {

DataSetFileActions& InstalledActions()
{
    // Built at the first call, so it is ready even for code that runs while other globals are
    // being initialised.
    static DataSetFileActions actions{.move = IsamRenameFile, .remove = IsamDeleteFile};
    return actions;
}

} // namespace

DataSetDeletion DeleteDataSetFiles(const std::string& dataSetPath)
{
    DataSetDeletion deletion;
    for (const std::string& file : DataSetFiles(dataSetPath)) {
        // A file that was not there counts neither as deleted nor as remaining.
        if (!IsPresentFile(file))
            continue;
        if (DeleteDataSetFile(file)) {
            ++deletion.deleted;
        } else {
            deletion.remaining.push_back(file);
        }
    }
    return deletion;
}

bool MoveDataSetFile(const std::string& from, const std::string& to)
{
    return InstalledActions().move(from, to);
}

bool DeleteDataSetFile(const std::string& path)
{
    if (IsPresentFile(path))
        InstalledActions().remove(path);
    return !IsPresentFile(path);
}

ScopedDataSetFileActions::ScopedDataSetFileActions(DataSetFileActions actions)
    : ScopedOverride(InstalledActions(), std::move(actions))
{
}
