/*
 * Stages restored files in a temporary folder and swaps them in by renames that can be undone. The
 * caller unpacks each file under its StagedName; Place then syncs them all, moves old files aside
 * and new ones in. The list of renames made drives the undoing, and the destructor clears the
 * folder unless an undo failed.
 */
#include "exchange/backup/restore_staging.h"

#include "model/data_set_file_names.h"
#include "model/folder_path.h"
#include "model/posix_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

int& RenameFault()
{
    static int ordinal = 0;
    return ordinal;
}

bool RenameFile(const std::string& from, const std::string& to)
{
    // With 2 set, the first call lowers it to 1 and renames, the second reaches 0 and fails, and
    // later calls pass again.
    if (RenameFault() > 0 && --RenameFault() == 0) {
        errno = EIO;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool SyncFile(const std::string& path)
{
    const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return false;
    const bool synced = ::fsync(handle) == 0;
    return ::close(handle) == 0 && synced;
}

} // namespace

void FailPlacementRename(int ordinal)
{
    RenameFault() = ordinal;
}

RestoreStaging::RestoreStaging(const std::string& folder)
{
    std::string name = WithTrailingSeparator(folder) + ".P32XXXXXX";
    if (!::mkdtemp(name.data()))
        throw std::runtime_error("Cannot create a folder in " + folder + ": " + std::strerror(errno));
    folder_ = name + '/';
}

RestoreStaging::~RestoreStaging()
{
    if (keep_)
        return;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string RestoreStaging::StagedName(const std::string& target) const
{
    return folder_ + "new." + std::string(FileNamePart(target));
}

std::string RestoreStaging::Place(const std::vector<std::string>& targets, const std::vector<std::string>& dropped)
{
    // All files are synced before the first rename, so a failure here needs no undoing.
    for (const std::string& target : targets) {
        if (!SyncFile(StagedName(target)))
            return "Cannot write " + StagedName(target) + ": " + std::strerror(errno);
    }
    std::vector<std::pair<std::string, std::string>> done; // renames made, from and to
    std::string failure;
    const auto move = [&](const std::string& from, const std::string& to) {
        if (!RenameFile(from, to)) {
            failure = "Cannot rename " + from + " to " + to + ": " + std::strerror(errno);
            return false;
        }
        done.emplace_back(from, to);
        return true;
    };
    const auto aside = [&](const std::string& file) {
        return !IsPresentFile(file) || move(file, folder_ + "old." + std::string(FileNamePart(file)));
    };
    bool placed = true;
    // After the first failure `placed` short-circuits the remaining moves, so `failure` keeps the
    // first reason.
    for (const std::string& target : targets)
        placed = placed && aside(target) && move(StagedName(target), target);
    for (const std::string& file : dropped)
        placed = placed && aside(file);
    if (!placed) {
        // Newest first: a target must go back to its "new." name before its "old." file can take
        // that name again. std::rename is called directly, so the test counter does not touch the
        // undoing.
        for (auto step = done.rbegin(); step != done.rend(); ++step) {
            if (std::rename(step->second.c_str(), step->first.c_str()) != 0) {
                // Keeps the destructor from deleting old files that are still in the folder.
                keep_ = true;
                return failure + "\nThe data set's earlier files could not all be put back; they are in " + folder_;
            }
        }
        return failure;
    }
    if (!targets.empty())
        SyncFolderOf(targets.front());
    return {};
}
