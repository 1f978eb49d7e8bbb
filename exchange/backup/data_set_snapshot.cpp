/*
 * Copies the data set's files under one read lock, so that the copies belong together. The first
 * failure ends the loop but not the function, so that the lock is still released.
 */
#include "exchange/backup/data_set_snapshot.h"

#include "engine/file_names.h"
#include "engine/fileblock_names.h"
#include "exchange/backup/backup_names.h"
#include "model/breed_file.h"
#include "model/folder_path.h"

#include <filesystem>

namespace {

// An exact copy of `from`, or why there is none.
std::string CopyExactly(const std::string& from, const std::string& to)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(from, error))
        return "The data set's file " + from + " is missing.";
    if (!std::filesystem::copy_file(from, to, error))
        return "Cannot copy " + from + " to " + to + ": " + error.message();
    const auto original = std::filesystem::file_size(from, error);
    // The error is tested after each call, because the second file_size would overwrite what the
    // first one reported.
    if (error || std::filesystem::file_size(to, error) != original || error)
        return "The copy of " + from + " is not whole.";
    return {};
}

} // namespace

DataSetSnapshot CopyDataSetFiles(Breed_File& file, const std::string& folder)
{
    DataSetSnapshot snapshot;
    const std::string& path = file.GetBreedFileName();
    if (!file.ReadLock())
        return snapshot;
    for (const char* extension : kBackupExtensions) {
        const std::string copy = JoinFolderAndName(folder, BackupMemberName(path, extension));
        // The source is looked up under the name it has on disk, while the copy gets the archive
        // member's name with its lower-case extension.
        snapshot.message = CopyExactly(ResolveFileName(WithExtension(path, extension)), copy);
        if (!snapshot.message.empty())
            break;
        snapshot.files.push_back(copy);
    }
    const bool unlocked = file.Unlock();
    // A failed unlock spoils the snapshot even when each copy succeeded.
    snapshot.done = snapshot.message.empty() && unlocked;
    return snapshot;
}
