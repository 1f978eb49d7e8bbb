/*
 * Owns a POSIX file descriptor, with -1 in handle_ when none is held. A move hands the descriptor
 * over and leaves -1 behind, so it is closed once. Reads and writes loop until the span is done,
 * because one system call may transfer less than asked, and they repeat a call that a signal
 * interrupted.
 */
#include "model/posix_file.h"

#include "model/folder_path.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

int FlagsOf(PosixFile::Mode mode)
{
    switch (mode) {
    case PosixFile::Mode::Read:
        return O_RDONLY;
    case PosixFile::Mode::Replace:
        return O_WRONLY | O_CREAT | O_TRUNC;
    case PosixFile::Mode::CreateNew:
        // An existing name makes the open fail, even if it is a symbolic link.
        return O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
    case PosixFile::Mode::Append:
        // Opened for reading too, so ReadAt can look at what the file holds.
        return O_RDWR | O_CREAT | O_APPEND;
    }
    return O_RDONLY;
}

} // namespace

PosixFile::PosixFile(const std::string& path, Mode mode)
{
    do {
        handle_ = ::open(path.c_str(), FlagsOf(mode) | O_CLOEXEC, 0666);
    } while (handle_ < 0 && errno == EINTR);
}

PosixFile::~PosixFile()
{
    Close();
}

PosixFile::PosixFile(PosixFile&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

PosixFile& PosixFile::operator=(PosixFile&& other) noexcept
{
    // Without this test a self-move would close the file it should keep.
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, -1);
    }
    return *this;
}

int64_t PosixFile::Read(std::span<uint8_t> buffer)
{
    return ReadFrom(std::nullopt, buffer);
}

int64_t PosixFile::ReadAt(uint64_t offset, std::span<uint8_t> buffer)
{
    return ReadFrom(offset, buffer);
}

int64_t PosixFile::ReadFrom(std::optional<uint64_t> offset, std::span<uint8_t> buffer)
{
    size_t done = 0;
    while (done < buffer.size()) {
        uint8_t* to = buffer.data() + done;
        const size_t count = buffer.size() - done;
        // pread leaves the file position alone, so ReadAt does not disturb a run of Read calls.
        const ssize_t got =
            offset ? ::pread(handle_, to, count, static_cast<off_t>(*offset + done)) : ::read(handle_, to, count);
        if (got < 0 && errno == EINTR)
            continue;
        // Bytes already read in this call are not reported once an error follows them.
        if (got < 0)
            return -1;
        // At the end of the file the count is short: 10 for a 16-byte span over 10 bytes.
        if (got == 0)
            break;
        done += static_cast<size_t>(got);
    }
    return static_cast<int64_t>(done);
}

bool PosixFile::Write(std::span<const uint8_t> bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(handle_, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        // A write of 0 sets no errno, so one is supplied for the caller's message.
        if (put == 0)
            errno = ENOSPC;
        if (put <= 0)
            return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

std::optional<uint64_t> PosixFile::Size() const
{
    struct stat status {};
    if (::fstat(handle_, &status) != 0)
        return std::nullopt;
    return static_cast<uint64_t>(status.st_size);
}

bool PosixFile::Sync()
{
    return ::fdatasync(handle_) == 0;
}

bool PosixFile::Close()
{
    if (handle_ < 0)
        return true;
    // handle_ becomes -1 even if the close fails: a second close could hit another file that has
    // since been given the same number.
    const int result = ::close(std::exchange(handle_, -1));
    return result == 0;
}

// Syncs the folder so that a created or renamed entry survives a crash. Failures are not reported.
void SyncFolderOf(const std::string& path)
{
    const std::string_view part = FolderPart(path);
    const std::string folder = part.empty() ? "." : std::string(part);
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
}
