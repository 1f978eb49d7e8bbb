/*
 * Derives the names of a data set's files from its path and answers questions about those files on
 * disk. DataSetFiles is the base: IsSameDataSet and FileHeldElsewhere work on the list it returns.
 */
#include "model/data_set_file_names.h"

#include "engine/dialog_file.h"
#include "engine/file_io.h"
#include "engine/file_names.h"
#include "engine/fileblock_names.h"

#include <filesystem>

std::vector<std::string> DataSetFiles(const std::string& dataSetPath)
{
    std::vector<std::string> files;
    // The order must match DataSetFileKind, whose values index the list.
    for (const char* extension : {"cfg", "dat", "ix", "dia"})
        files.push_back(ResolveFileName(WithExtension(dataSetPath, extension)));
    return files;
}

bool IsSameDataSet(const std::string& dataSetPath, const std::string& otherPath)
{
    const std::vector<std::string> others = DataSetFiles(otherPath);
    // Each file is compared with all four of the other path, since a link may carry a different
    // extension from the file it reaches.
    for (const std::string& file : DataSetFiles(dataSetPath)) {
        for (const std::string& other : others) {
            std::error_code unreachable;
            // A file that is missing gives an error and false, so the search goes on with the next
            // pair.
            if (std::filesystem::equivalent(file, other, unreachable))
                return true;
        }
    }
    return false;
}

bool IsPresentFile(const std::string& path)
{
    std::error_code error;
    // Looks at the link and not at its target, so a link whose target is gone still counts as
    // present, and so does a link to a folder.
    const auto status = std::filesystem::symlink_status(path, error);
    return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

std::string FileHeldElsewhere(const std::string& dataSetPath)
{
    const std::vector<std::string> files = DataSetFiles(dataSetPath);
    for (const DataSetFileKind kind : {kDataFile, kIndexFile}) {
        if (IsPresentFile(files[kind]) && !IsamFileNotInUse(files[kind]))
            return files[kind];
    }
    // A workstation holds its slot in the dialog file for as long as it has
    // the data set open, even where the other files are gone.
    if (IsPresentFile(files[kDialogFile]) && DialogFileHeld(files[kDialogFile]))
        return files[kDialogFile];
    return {};
}
