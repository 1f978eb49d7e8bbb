/*
 * Keeps a table of the regions each handle has locked and asks the system only for the first lock
 * and the last unlock of a region. Handles and the regions below them are sorted, so both are
 * found by binary search. The system calls go through a pair of procedures that
 * InstallLockProcedures selects; with the pair that does nothing, the table still counts
 * references and checks lengths. The lock, unlock and release calls also leave their outcome in
 * `lastResult`, which gives the reason behind a plain false.
 */
#include "engine/region_locks.h"

#include "engine/os_error.h"
#include "engine/status.h"
#include "engine/wait_source.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <vector>

namespace {

// Applies to the number of handles and, separately, to the regions of one handle.
constexpr size_t kTableLimit = 4000;

struct Region {
    int32_t start;
    int32_t length;
    // At least 1 while the region is in the table; the last unlock removes the entry instead of
    // storing 0.
    int32_t references;
};

struct HandleEntry {
    int handle;
    short lockType;              // asked of the descriptor once, when the entry is made
    std::vector<Region> regions; // sorted by start
};

std::vector<HandleEntry> table; // sorted by handle
RegionResult lastResult = RegionOk;

using LockProcedure = bool (*)(int handle, short type, int32_t start, int32_t length, int32_t maxWait, int32_t step);
using UnlockProcedure = bool (*)(int handle, int32_t start, int32_t length);

bool NoLock(int, short, int32_t, int32_t, int32_t, int32_t)
{
    return true;
}
bool NoUnlock(int, int32_t, int32_t)
{
    return true;
}

// A read-only descriptor can only hold a read lock; such workstations never
// write, so sharing a region among them is harmless.
short LockTypeFor(int handle)
{
    // If the flags cannot be read, the write lock is chosen.
    const int flags = ::fcntl(handle, F_GETFL);
    return flags >= 0 && (flags & O_ACCMODE) == O_RDONLY ? F_RDLCK : F_WRLCK;
}

bool SetOfdLock(int handle, int64_t start, int64_t length, short type)
{
    // Zeroed because open-file-description locks require `l_pid` to be 0.
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    // F_OFD_SETLK does not wait: a conflict comes back at once, and the waiting is left to
    // FileLock. Only a call interrupted by a signal is repeated here.
    while (::fcntl(handle, F_OFD_SETLK, &lock) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

void RecordLockError(uint16_t function)
{
    // Read first, before another call can change it.
    const int err = errno;
    RecordIsamOsFailure(function, err == EAGAIN || err == EACCES ? oserr::LockViolation : WindowsErrorFromErrno(err));
}

bool FileLock(int handle, short type, int32_t start, int32_t length, int32_t maxWait, int32_t step)
{
    int32_t elapsed = 0;
    for (;;) {
        if (SetOfdLock(handle, start, length, type))
            return true;
        RecordLockError(osfn::Lock);
        // A step of 0 could never reach the maximum: one attempt only.
        if (step <= 0)
            return false;
        // Counts the steps slept, not the time spent in the calls. With maxWait 100 and step 30
        // there are four attempts and 90 ms of sleep: the fourth failure brings `elapsed` to 120
        // and ends the wait.
        elapsed += step;
        if (elapsed >= maxWait)
            return false;
        IsamSleep(step);
    }
}

bool FileUnlock(int handle, int32_t start, int32_t length)
{
    if (SetOfdLock(handle, start, length, F_UNLCK))
        return true;
    RecordLockError(osfn::Unlock);
    return false;
}

// Nothing is really locked until InstallLockProcedures has been called with type 2.
LockProcedure lockProcedure = NoLock;
UnlockProcedure unlockProcedure = NoUnlock;

// Gives the place to insert at when the handle is absent, so callers must compare the handle
// found. FindRegion works the same way.
std::vector<HandleEntry>::iterator FindHandle(int handle)
{
    return std::lower_bound(table.begin(), table.end(), handle,
                            [](const HandleEntry& e, int h) { return e.handle < h; });
}

std::vector<Region>::iterator FindRegion(std::vector<Region>& regions, int32_t start)
{
    return std::lower_bound(regions.begin(), regions.end(), start,
                            [](const Region& r, int32_t s) { return r.start < s; });
}

bool Result(RegionResult result)
{
    lastResult = result;
    return result == RegionOk;
}

} // namespace

RegionResult LastRegionResult()
{
    return lastResult;
}

bool LockRegion(int handle, int32_t start, int32_t length, int32_t maxWait, int32_t step)
{
    try {
        auto entry = FindHandle(handle);
        if (entry == table.end() || entry->handle != handle) {
            if (table.size() >= kTableLimit)
                return Result(RegionNoMemory);
            entry = table.insert(entry, HandleEntry{handle, LockTypeFor(handle), {}});
            entry->regions.reserve(50);
        }
        auto region = FindRegion(entry->regions, start);
        if (region != entry->regions.end() && region->start == start) {
            // A region is known by its start; sharing it under another length would leave the
            // count standing for two different ranges.
            if (region->length != length)
                return Result(RegionLengthMismatch);
            ++region->references;
            return Result(RegionOk);
        }
        if (entry->regions.size() >= kTableLimit)
            return Result(RegionNoMemory);
        entry->regions.reserve(entry->regions.size() + 1); // no throw after the real lock
        if (!lockProcedure(handle, entry->lockType, start, length, maxWait, step))
            return Result(RegionLockFailed);
        entry->regions.insert(region, Region{start, length, 1});
        return Result(RegionOk);
    } catch (const std::bad_alloc&) {
        return Result(RegionNoMemory);
    }
}

bool UnlockRegion(int handle, int32_t start, int32_t length)
{
    auto entry = FindHandle(handle);
    if (entry == table.end() || entry->handle != handle)
        return Result(RegionNotFound);
    auto region = FindRegion(entry->regions, start);
    if (region == entry->regions.end() || region->start != start)
        return Result(RegionNotFound);
    if (region->length != length)
        return Result(RegionLengthMismatch);
    if (region->references > 1) {
        --region->references;
        return Result(RegionOk);
    }
    // If the real unlock fails, the region stays in the table with its reference, and the call can
    // be repeated.
    if (!unlockProcedure(handle, start, length))
        return Result(RegionUnlockFailed);
    entry->regions.erase(region);
    return Result(RegionOk);
}

bool ReleaseHandle(int handle)
{
    auto entry = FindHandle(handle);
    // A handle that never locked anything has nothing to release, which counts as success.
    if (entry == table.end() || entry->handle != handle)
        return Result(RegionOk);
    // Reference counts are ignored: each region is unlocked once, however many users it has. After
    // a failure the regions not yet unlocked remain in the table.
    while (!entry->regions.empty()) {
        const Region& last = entry->regions.back();
        if (!unlockProcedure(handle, last.start, last.length))
            return Result(RegionUnlockFailed);
        entry->regions.pop_back();
    }
    // The cached lock type goes too, so a file that later gets the same handle number is asked for
    // its own.
    table.erase(entry);
    return Result(RegionOk);
}

void FreeRegionTable()
{
    table.clear();
    table.shrink_to_fit();
}

void InstallLockProcedures(uint8_t networkType)
{
    // Switch only while no region is held: an unlock uses the pair installed at that moment, not
    // the one that took the lock.
    if (networkType == 2) {
        lockProcedure = FileLock;
        unlockProcedure = FileUnlock;
    } else {
        lockProcedure = NoLock;
        unlockProcedure = NoUnlock;
    }
}

bool RegionIsFree(int handle, int64_t start, int64_t length)
{
    // A query, not a lock: locking and unlocking would drop this open's own
    // locks inside the region.
    struct flock query = {};
    // Asking for a write lock makes read locks count as conflicts too.
    query.l_type = F_WRLCK;
    query.l_whence = SEEK_SET;
    query.l_start = start;
    query.l_len = length;
    // A query that fails is reported as not free.
    if (::fcntl(handle, F_OFD_GETLK, &query) != 0)
        return false;
    // The system sets the type to F_UNLCK when the lock could have been placed; otherwise it
    // describes a lock in the way.
    return query.l_type == F_UNLCK;
}
