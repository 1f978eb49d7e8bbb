// Fileblock locks of network mode. A read lock is a lock on the own slot, a
// write lock one on every slot; taking a lock applies what other
// workstations changed, releasing a write lock publishes what this one
// changed.
#pragma once

struct Fileblock;

void LockFileblock(Fileblock* fb);
void ReadLockFileblock(Fileblock* fb);
void UnlockFileblock(Fileblock* fb);
bool IsFileblockNet(Fileblock* fb);
bool IsFileblockLocked(Fileblock* fb);
bool IsFileblockReadLocked(Fileblock* fb);

// Inside the engine: the call guard's lock for one reading call, and the
// lock part of a close.
bool TakeTemporaryReadLock(Fileblock& fb);
bool ReleaseTemporaryReadLock(Fileblock& fb);
bool ReleaseNetworkLocks(Fileblock& fb);
bool ReleaseSlotAndDialog(Fileblock& fb);
