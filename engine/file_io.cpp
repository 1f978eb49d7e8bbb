/*
 * Carries out the engine's file operations with Linux system calls and reports failures as two
 * codes: a Windows error number through RecordIsamOsFailure and an engine code through
 * SetIsamError. The share modes of an open are imitated with flock, and deleting and renaming test
 * that lock before they act. IsamReadUpTo and IsamWriteAt take explicit positions, so they depend
 * on no current file offset, and they pass through the fault hooks. IsamCopyFile uses its own
 * descriptors and bypasses those hooks.
 */
#include "engine/file_io.h"

#include "engine/file_faults.h"
#include "engine/file_names.h"
#include "engine/os_error.h"
#include "engine/region_locks.h"
#include "engine/status.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

enum class Op { Open, Create, DeleteRename, Data, Flush };

// The engine code of an operating-system failure, by operation.
int32_t EngineCodeFor(Op op, int32_t os)
{
    // Errors without a line of their own, a sharing violation among them, end as
    // UndefinedOsFailure.
    switch (op) {
    case Op::Open:
        if (os == oserr::FileNotFound)
            return isamerr::FileNotFound;
        if (os == oserr::PathNotFound || os == oserr::BadNetPath)
            return isamerr::InvalidPath;
        if (os == oserr::TooManyOpenFiles)
            return isamerr::TooManyOpenFiles;
        if (os == oserr::InvalidAccess)
            return isamerr::InvalidAccess;
        return isamerr::UndefinedOsFailure;
    case Op::Create:
        if (os == oserr::PathNotFound || os == oserr::BadNetPath)
            return isamerr::InvalidPath;
        if (os == oserr::TooManyOpenFiles)
            return isamerr::TooManyOpenFiles;
        return isamerr::UndefinedOsFailure;
    case Op::DeleteRename:
        if (os == oserr::FileNotFound)
            return isamerr::FileNotFound;
        if (os == oserr::PathNotFound || os == oserr::BadNetPath)
            return isamerr::InvalidPath;
        return isamerr::UndefinedOsFailure;
    case Op::Data:
    case Op::Flush:
        if (os == oserr::InvalidHandle)
            return isamerr::InvalidHandle;
        return isamerr::UndefinedOsFailure;
    }
    return isamerr::UndefinedOsFailure;
}

bool Fail(Op op, uint16_t function, int32_t os)
{
    RecordIsamOsFailure(function, os);
    SetIsamError(EngineCodeFor(op, os));
    return false;
}

// A missing folder is a bad path, not a missing file.
int32_t NameError(int err, const std::string& name)
{
    if (err != ENOENT)
        return WindowsErrorFromErrno(err);
    const auto slash = name.rfind('/');
    struct stat st;
    // ENOENT stands for both cases, so the parent folder is looked up: for "data/a.dat" that is
    // "data". A slash at position 0 is left out because the parent would be an empty name.
    if (slash != std::string::npos && slash > 0 && ::stat(name.substr(0, slash).c_str(), &st) != 0)
        return oserr::PathNotFound;
    return oserr::FileNotFound;
}

bool FailErrno(Op op, uint16_t function)
{
    return Fail(op, function, WindowsErrorFromErrno(errno));
}

bool FailName(Op op, uint16_t function, const std::string& name)
{
    return Fail(op, function, NameError(errno, name));
}

// Takes the share lock of an open; false with errno set on a conflict.
bool TakeShareLock(int fd, bool exclusive)
{
    // LOCK_NB makes a conflict return at once with EWOULDBLOCK; an interrupting signal only
    // repeats the attempt.
    while (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

bool OpenWithShareLock(IsamFile& file, int flags, bool exclusive, Op op)
{
    // The resolved name replaces the given one, and a later reopen and the event watcher use it.
    file.name = ResolveFileName(file.name);
    const int fd = ::open(file.name.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0)
        return FailName(op, osfn::Open, file.name);
    if (file.emulateShareMode && !TakeShareLock(fd, exclusive)) {
        // Saved first, because close may change errno.
        const int err = errno;
        ::close(fd);
        return Fail(op, osfn::Open, err == EWOULDBLOCK ? oserr::SharingViolation : WindowsErrorFromErrno(err));
    }
    file.handle = fd;
    file.exclusive = exclusive ? 1 : 0;
    return true;
}

// pwrite may store fewer bytes than asked, so the rest is tried again from the new position. A
// write of 0 bytes ends the loop and still returns true, so callers must compare written with
// length.
bool WriteAll(int fd, int64_t position, const char* data, int64_t length, int64_t& written)
{
    written = 0;
    while (written < length) {
        const ssize_t n = ::pwrite(fd, data + written, static_cast<size_t>(length - written), position + written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            break;
        written += n;
    }
    return true;
}

} // namespace

bool IsamOpenFile(IsamFile& file, bool shared, bool readOnly)
{
    return OpenWithShareLock(file, readOnly ? O_RDONLY : O_RDWR, !shared, Op::Open);
}

bool IsamCreateFile(IsamFile& file)
{
    if (!OpenWithShareLock(file, O_RDWR | O_CREAT, true, Op::Create))
        return false;
    // The file is emptied only after the share lock has been obtained; O_TRUNC in the open would
    // wipe a file that someone else is using.
    if (::ftruncate(file.handle, 0) != 0) {
        const int err = errno;
        ::close(file.handle);
        file.handle = -1;
        return Fail(Op::Create, osfn::Open, WindowsErrorFromErrno(err));
    }
    return true;
}

bool IsamCloseFile(IsamFile& file)
{
    if (file.handle < 0)
        return true;
    // Must come before close, after which the system may give the same number to another file.
    ReleaseHandle(file.handle);
    // On Linux an interrupted close has already released the descriptor, so EINTR counts as
    // success.
    if (::close(file.handle) != 0 && errno != EINTR)
        return FailErrno(Op::Data, osfn::Close);
    file.handle = -1;
    return true;
}

// Reaching the end of the file is success with got below length: 100 bytes asked at position 40 of
// a 100-byte file give got = 60.
bool IsamReadUpTo(IsamFile& file, int64_t position, int64_t length, void* buffer, int64_t& got)
{
    got = 0;
    if (file_faults::ReadFails())
        return Fail(Op::Data, osfn::Read, file_faults::InjectedError());
    if (position < 0 || length < 0)
        return Fail(Op::Data, osfn::Seek, oserr::InvalidParameter);
    char* out = static_cast<char*>(buffer);
    while (got < length) {
        const ssize_t n = ::pread(file.handle, out + got, static_cast<size_t>(length - got), position + got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return FailErrno(Op::Data, osfn::Read);
        }
        if (n == 0)
            break;
        got += n;
    }
    return true;
}

// For callers that need the full length: a short result is an error here, though the buffer
// already holds the bytes that were read.
bool IsamReadAt(IsamFile& file, int64_t position, int64_t length, void* buffer)
{
    int64_t got = 0;
    if (!IsamReadUpTo(file, position, length, buffer, got))
        return false;
    if (got < length) {
        SetIsamError(isamerr::ReadError);
        return false;
    }
    return true;
}

bool IsamWriteAt(IsamFile& file, int64_t position, int64_t length, const void* buffer)
{
    if (position < 0 || length < 0)
        return Fail(Op::Data, osfn::Seek, oserr::InvalidParameter);
    const file_faults::WriteFault fault = file_faults::NextWrite();
    if (fault == file_faults::WriteFault::Fail)
        return Fail(Op::Data, osfn::Write, file_faults::InjectedError());
    file_faults::WriteGoesOut(file.name, position, length);
    // Length 0 sets the file size to position instead of writing nothing.
    if (length == 0) {
        if (::ftruncate(file.handle, position) != 0)
            return FailErrno(Op::Data, osfn::Write);
        return true;
    }
    // An injected short write of 512 bytes stores 256 and then fails below with WriteError,
    // leaving those bytes in the file.
    const int64_t wanted = fault == file_faults::WriteFault::Short ? length / 2 : length;
    int64_t written = 0;
    if (!WriteAll(file.handle, position, static_cast<const char*>(buffer), wanted, written))
        return FailErrno(Op::Data, osfn::Write);
    if (written < length) {
        SetIsamError(isamerr::WriteError);
        return false;
    }
    return true;
}

bool IsamWriteZeros(IsamFile& file, int64_t position, int64_t count)
{
    constexpr int64_t kChunk = 1024;
    // A larger area goes out as one write if the memory can be had; otherwise the loop below sends
    // it in pieces, 2500 bytes as 1024, 1024 and 452.
    if (count > kChunk) {
        std::vector<char> zeros;
        try {
            zeros.assign(static_cast<size_t>(count), 0);
        } catch (const std::bad_alloc&) {
            zeros.clear();
        }
        if (!zeros.empty())
            return IsamWriteAt(file, position, count, zeros.data());
    }
    static const char zeroChunk[kChunk] = {};
    // A count of 0 skips the loop, which matters because a zero-length IsamWriteAt would truncate
    // the file.
    for (int64_t done = 0; done < count;) {
        const int64_t n = std::min(kChunk, count - done);
        if (!IsamWriteAt(file, position + done, n, zeroChunk))
            return false;
        done += n;
    }
    return true;
}

bool IsamFileSize(IsamFile& file, int64_t& size)
{
    struct stat st;
    if (::fstat(file.handle, &st) != 0)
        return FailErrno(Op::Data, osfn::Size);
    size = st.st_size;
    return true;
}

bool IsamFlushFile(IsamFile& file, bool network, bool* reopened)
{
    if (reopened)
        *reopened = false;
    int32_t os = 0;
    if (file_faults::FlushFails())
        os = file_faults::InjectedError();
    else if (::fdatasync(file.handle) != 0)
        os = WindowsErrorFromErrno(errno);
    if (os == 0) {
        file_faults::FlushDone(file.name);
        return true;
    }
    if (os != oserr::TooManyOpenFiles)
        return Fail(Op::Flush, osfn::Flush, os);
    RecordIsamOsFailure(osfn::Flush, os);
    // In network mode the file is not closed and reopened, since closing gives up the locks held
    // through it.
    if (network) {
        SetIsamError(isamerr::NoHandlesForFlush);
        return false;
    }
    // Closing and reopening makes the data reach the disk.
    if (!IsamCloseFile(file) || !IsamOpenFile(file, false, false))
        return false;
    if (reopened)
        *reopened = true;
    return true;
}

bool IsamFileNotInUse(const std::string& name)
{
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true; // nothing to hold; the caller's own call reports why
    // A flock belongs to the open file, not to the process, so this separate open also conflicts
    // with a handle the same process holds. Closing fd drops the test lock.
    const bool free = TakeShareLock(fd, true);
    ::close(fd);
    return free;
}

bool IsamFileHeldElsewhere(IsamFile& file)
{
    // Without share locks there is nothing to test, and an exclusive holder shares the file with
    // nobody.
    if (!file.emulateShareMode || file.exclusive)
        return false;
    // The exclusive lock is granted only when nobody else holds a shared one; the shared lock is
    // then taken back.
    if (!TakeShareLock(file.handle, true))
        return true;
    TakeShareLock(file.handle, false);
    return false;
}

bool IsamDeleteFile(const std::string& name)
{
    const std::string resolved = ResolveFileName(name);
    if (!IsamFileNotInUse(resolved))
        return Fail(Op::DeleteRename, osfn::Delete, oserr::SharingViolation);
    if (::unlink(resolved.c_str()) != 0)
        return FailName(Op::DeleteRename, osfn::Delete, resolved);
    return true;
}

bool IsamRenameFile(const std::string& oldName, const std::string& newName)
{
    const std::string from = ResolveFileName(oldName);
    const std::string to = ResolveFileName(newName);
    if (!IsamFileNotInUse(from))
        return Fail(Op::DeleteRename, osfn::Rename, oserr::SharingViolation);
    // RENAME_NOREPLACE makes an existing target an error within the same step; a plain rename
    // would overwrite it.
    if (::syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0)
        return FailName(Op::DeleteRename, osfn::Rename, from);
    return true;
}

bool IsamFileExists(const std::string& name)
{
    struct stat st;
    if (::stat(ResolveFileName(name).c_str(), &st) != 0) {
        // A missing file is an answer here, not an engine failure, so SetIsamError is not called.
        RecordIsamOsFailure(osfn::Exists, NameError(errno, name));
        return false;
    }
    return true;
}

bool IsamCopyFile(const std::string& source, const std::string& target, bool deleteSource)
{
    const auto fail = [] {
        SetIsamError(isamerr::WriteError);
        return false;
    };
    const std::string from = ResolveFileName(source);
    const std::string to = ResolveFileName(target);
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        RecordIsamOsFailure(osfn::Open, WindowsErrorFromErrno(errno));
        return fail();
    }
    // O_EXCL refuses an existing target, and this path returns before the cleanup below, so that
    // file is not deleted.
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) {
        RecordIsamOsFailure(osfn::Open, WindowsErrorFromErrno(errno));
        ::close(in);
        return fail();
    }
    std::vector<char> buffer(1 << 16);
    bool ok = true;
    int64_t position = 0;
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        int64_t written = 0;
        if (!WriteAll(out, position, buffer.data(), n, written) || written < n) {
            ok = false;
            break;
        }
        position += n;
    }
    // The copy must be on disk before the source may be deleted.
    if (ok && ::fdatasync(out) != 0)
        ok = false;
    if (!ok)
        RecordIsamOsFailure(osfn::Write, WindowsErrorFromErrno(errno));
    ::close(in);
    if (::close(out) != 0)
        ok = false;
    if (!ok) {
        ::unlink(to.c_str());
        return fail();
    }
    // A failed deletion also returns false, with the code IsamDeleteFile set, though the finished
    // copy stays.
    return !deleteSource || IsamDeleteFile(from);
}
