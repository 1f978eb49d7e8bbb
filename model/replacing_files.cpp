/*
 * Makes a set of new files under temporary names and renames them over their targets one by one.
 * The constructor fills temporaries_ in step with targets_, so one index serves both. The caller
 * writes to the paths Temporary gives and then calls PutInPlace. placed_ counts the renames done,
 * and so marks where the temporaries still to be removed begin.
 */
#include "model/replacing_files.h"

#include "model/posix_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The mode a newly created file gets.
mode_t NewFileMode()
{
    // The mask can only be read by setting another, so it is put back at once. A mask of 022 gives
    // mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string JoinedPaths(const std::vector<std::string>& paths, size_t from, size_t to)
{
    std::string joined;
    for (size_t index = from; index < to; ++index)
        joined += (joined.empty() ? "" : ", ") + paths[index];
    return joined;
}

} // namespace

int CreateFileBeside(const std::string& target, std::string& path)
{
    // mkostemp writes the chosen name over the X characters, so it needs a string of its own to
    // change.
    std::string pattern = target + ".XXXXXX";
    const int handle = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (handle < 0)
        return -1;
    ::fchmod(handle, NewFileMode());
    path = pattern;
    return handle;
}

ReplacingFiles::ReplacingFiles(std::vector<std::string> targets) : targets_(std::move(targets))
{
    for (const std::string& target : targets_) {
        std::string path;
        const int handle = CreateFileBeside(target, path);
        if (handle < 0) {
            // Kept before the unlink calls, which may change errno.
            const int error = errno;
            // No destructor runs for an object that was never made.
            for (const std::string& made : temporaries_)
                ::unlink(made.c_str());
            throw std::runtime_error("Cannot create a file beside " + target + ": " + std::strerror(error));
        }
        ::close(handle);
        temporaries_.push_back(std::move(path));
    }
}

ReplacingFiles::~ReplacingFiles()
{
    for (size_t index = placed_; index < temporaries_.size(); ++index)
        ::unlink(temporaries_[index].c_str());
}

std::string ReplacingFiles::PutInPlace()
{
    int error = 0;
    // The increment also runs after a failed round: a failure at index 1 leaves the loop with
    // placed_ at 2.
    for (; placed_ < targets_.size() && error == 0; ++placed_) {
        const std::string& temporary = temporaries_[placed_];
        PosixFile written(temporary, PosixFile::Mode::Read);
        // The data is synced before the rename, so that the target's name does not come to stand
        // for contents a crash could still lose. errno is taken before `written` closes.
        if (!written.IsOpen() || !written.Sync() || std::rename(temporary.c_str(), targets_[placed_].c_str()) != 0)
            error = errno;
    }
    if (error == 0) {
        if (!targets_.empty())
            SyncFolderOf(targets_.front());
        return {};
    }
    --placed_; // the one that failed
    const std::string& target = targets_[placed_];
    const std::string failure =
        "Cannot put " + temporaries_[placed_] + " in place of " + target + ": " + std::strerror(error) + ".";
    for (size_t index = placed_; index < temporaries_.size(); ++index)
        ::unlink(temporaries_[index].c_str());
    // With the list cut to placed_ entries, the destructor finds nothing left to remove.
    temporaries_.resize(placed_);
    return failure + "\n" +
           (placed_ == 0 ? "No file was replaced." : "New files: " + JoinedPaths(targets_, 0, placed_) + ".") +
           "\nFiles as they were: " + JoinedPaths(targets_, placed_, targets_.size()) + ".";
}
