/*
 * Folds errno values into a smaller set of Windows numbers through one stateless switch; several
 * share a result, so the mapping cannot be reversed.
 */
#include "engine/os_error.h"

#include <cerrno>

int32_t WindowsErrorFromErrno(int err)
{
    switch (err) {
    case ENOENT:
        return oserr::FileNotFound;
    case ENOTDIR:
    case ELOOP:
        return oserr::PathNotFound;
    case ENAMETOOLONG:
        return oserr::PathNotFound; // a name too long is an invalid path
    case EHOSTUNREACH:
    case ENETUNREACH:
    case ESTALE:
        return oserr::BadNetPath;
    case EMFILE:
    case ENFILE:
        return oserr::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
        return oserr::AccessDenied;
    case EBADF:
        return oserr::InvalidHandle;
    case ENOMEM:
        return oserr::NotEnoughMemory;
    case EROFS:
        return oserr::WriteProtect;
    // EAGAIN has this same value on Linux, so a second case for it would not compile there.
    case EWOULDBLOCK:
        return oserr::SharingViolation;
    case EEXIST:
        return oserr::AlreadyExists;
    case EINVAL:
        return oserr::InvalidParameter;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return oserr::DiskFull;
    // Zero lands here too and gives 1117, so call this only after a failure.
    default:
        return oserr::IoDevice;
    }
}
