/*
 * Owns the descriptor and the temporary file of a new archive. A caller checks IsOpen, writes
 * through Handle and calls Commit once; on a way out without a successful Commit, committed_ is
 * still false and the destructor unlinks the file.
 */
#include "exchange/zip/zip_temporary_archive.h"

#include "exchange/zip/zip_entries.h"
#include "exchange/zip/zip_faults.h"
#include "model/posix_file.h"
#include "model/replacing_files.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace zip_layer {

TemporaryArchive::TemporaryArchive(const std::string& target) : target_(target)
{
    handle_ = CreateFileBeside(target, path_);
    if (handle_ < 0)
        createError_ = errno;
}

TemporaryArchive::~TemporaryArchive()
{
    if (handle_ >= 0)
        ::close(handle_);
    if (!committed_ && !path_.empty())
        ::unlink(path_.c_str());
}

ZipResult TemporaryArchive::CreateError() const
{
    return Outcome(ZipOutcome::Failed,
                   "Cannot create an archive beside " + target_ + ": " + std::strerror(createError_));
}

ZipResult TemporaryArchive::Commit()
{
    // Synced before the rename, so that a crash cannot leave the target's name on data that never
    // reached the disk.
    const bool synced = ::fsync(handle_) == 0;
    const bool closed = ::close(handle_) == 0;
    handle_ = -1;
    if (!synced || !closed)
        return Outcome(ZipOutcome::Failed, "Cannot write " + path_ + ": " + std::strerror(errno));
    // The simulated failure sets errno too, as the message below reads it.
    const bool renamed =
        zip_faults::RenameFails() ? (errno = EIO, false) : ::rename(path_.c_str(), target_.c_str()) == 0;
    if (!renamed)
        return Outcome(ZipOutcome::Failed, "Cannot rename " + path_ + " to " + target_ + ": " + std::strerror(errno));
    // The temporary name is gone now, so the destructor has nothing to remove.
    committed_ = true;
    SyncFolderOf(target_);
    return {};
}

} // namespace zip_layer
