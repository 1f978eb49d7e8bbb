// The process-wide table of locked file regions. Region locks do not nest, so
// two engine paths that lock the same region of the same handle share one
// real lock, counted by reference; it is released for real when the last
// user unlocks it.
//
// Real locks are open-file-description locks (F_OFD_SETLK): two opens of one
// file conflict even inside one process, as two workstations would.
#pragma once

#include <cstdint>

enum RegionResult : int {
    RegionOk = 0,
    RegionNoMemory = 1,       // out of memory, or a table limit reached
    RegionLengthMismatch = 2, // same start already locked with another length
    RegionNotFound = 3,
    RegionLockFailed = 4,
    RegionUnlockFailed = 5,
};

// The result code of the last table operation.
RegionResult LastRegionResult();

// Waits up to maxWait milliseconds, trying again every step milliseconds.
bool LockRegion(int handle, int32_t start, int32_t length, int32_t maxWait, int32_t step);
bool UnlockRegion(int handle, int32_t start, int32_t length);
// Unlocks every region of the handle, last to first, and forgets the handle.
bool ReleaseHandle(int handle);
// Forgets every entry without unlocking.
void FreeRegionTable();

// Network type 0 installs procedures that lock nothing; type 2 real region locks.
void InstallLockProcedures(uint8_t networkType);

// True when no other open of the file holds a lock on any part of the region.
bool RegionIsFree(int handle, int64_t start, int64_t length);
