#include "engine/network_locks.h"

#include "engine/call_guard.h"
#include "engine/dialog_file.h"
#include "engine/engine_state.h"
#include "engine/fileblock.h"
#include "engine/journal.h"
#include "engine/journal_unit.h"
#include "engine/network_part.h"
#include "engine/region_locks.h"
#include "engine/status.h"

namespace {

bool LockFail(int32_t code)
{
    SetIsamError(code);
    return false;
}

int32_t OwnSlotStart(const Fileblock& fb)
{
    return kSlotAreaStart + fb.net->ownSlot * fb.net->slotSize;
}

bool LockOwnSlot(Fileblock& fb)
{
    if (LockRegion(fb.dialog.handle, OwnSlotStart(fb), fb.net->slotSize, kReadLockWait, kLockStep))
        return true;
    return LockFail(isamerr::UndefinedOsFailure);
}

bool UnlockOwnSlot(Fileblock& fb)
{
    return UnlockRegion(fb.dialog.handle, OwnSlotStart(fb), fb.net->slotSize);
}

bool UnlockSlotArea(Fileblock& fb)
{
    return UnlockRegion(fb.dialog.handle, kSlotAreaStart, fb.net->areaSize);
}

void AfterWriteUnlock(Fileblock& fb)
{
    fb.net->writeLocked = false;
    if (!IsSingleUser(fb))
        fb.changed = false;
}

// Applies the own slot, or everything after a failed reload; false with
// `isSlotArea` false when the file holds a journal instead.
bool ApplyOwnSlot(Fileblock& fb, bool& isSlotArea)
{
    SlotBitmap bitmap;
    if (!ReadOwnSlot(fb, isSlotArea, bitmap))
        return false;
    if (!isSlotArea)
        return true;
    if (fb.net->reloadAll) {
        fb.net->reloadAll = false;
        return ApplyBitmap(fb, AllOnes());
    }
    return ApplyBitmap(fb, bitmap);
}

// The others' slots, without waiting: nobody may read while a journal is
// replayed.
bool LockOtherSlots(Fileblock& fb, bool lock)
{
    const NetworkPart& net = *fb.net;
    const int32_t below = net.ownSlot * net.slotSize;
    const int32_t above = (net.workstations - net.ownSlot) * net.slotSize;
    const int32_t aboveStart = OwnSlotStart(fb) + net.slotSize;
    if (!lock) {
        bool ok = below == 0 || UnlockRegion(fb.dialog.handle, kSlotAreaStart, below);
        return (above == 0 || UnlockRegion(fb.dialog.handle, aboveStart, above)) && ok;
    }
    if (below > 0 && !LockRegion(fb.dialog.handle, kSlotAreaStart, below, 0, 0))
        return false;
    if (above > 0 && !LockRegion(fb.dialog.handle, aboveStart, above, 0, 0)) {
        if (below > 0)
            UnlockRegion(fb.dialog.handle, kSlotAreaStart, below);
        return false;
    }
    return true;
}

// The dialog file holds a journal while the own slot is locked: a
// workstation stopped while it held the write lock. It is repaired while no
// other workstation reads, and everybody reloads everything.
bool RepairAsReader(Fileblock& fb)
{
    if (!LockOtherSlots(fb, true))
        return LockFail(isamerr::WriteLockFailed);
    const bool ok = RepairFileblock(fb) && ApplyBitmap(fb, AllOnes()) && PublishBitmap(fb, AllOnes());
    LockOtherSlots(fb, false);
    return ok;
}

// Giving up the write lock ends a unit of change left open.
bool PublishAtUnlock(Fileblock& fb)
{
    return fb.readOnly || (FinishOpenUnit(fb) && PublishChanges(fb));
}

bool ReadLock(Fileblock& fb)
{
    NetworkPart& net = *fb.net;
    if (net.noLocks || net.readLocked)
        return true;
    if (net.writeLocked) {
        if (!PublishAtUnlock(fb))
            return false;
        if (!UnlockSlotArea(fb))
            return LockFail(isamerr::UnlockFailed);
        AfterWriteUnlock(fb);
    }
    if (!LockOwnSlot(fb))
        return LockFail(isamerr::ReadLockFailed);
    bool isSlotArea = true;
    bool ok = ApplyOwnSlot(fb, isSlotArea);
    if (ok && !isSlotArea)
        ok = RepairAsReader(fb);
    if (!ok) {
        UnlockOwnSlot(fb);
        return false;
    }
    net.readLocked = true;
    return true;
}

bool WriteLock(Fileblock& fb)
{
    NetworkPart& net = *fb.net;
    if (net.noLocks || net.writeLocked)
        return true;
    if (net.readLocked) {
        if (!UnlockOwnSlot(fb))
            return LockFail(isamerr::UnlockFailed);
        net.readLocked = false;
    }
    if (!LockRegion(fb.dialog.handle, kSlotAreaStart, net.areaSize, kWriteLockWait, kLockStep))
        return LockFail(isamerr::WriteLockFailed);
    bool isSlotArea = true;
    bool ok = ApplyOwnSlot(fb, isSlotArea);
    if (ok && !isSlotArea) {
        ok = RepairFileblock(fb) && ApplyBitmap(fb, AllOnes());
        if (ok && fb.saveMode)
            net.publishAll = true;
        else if (ok)
            ok = PublishBitmap(fb, AllOnes());
    }
    if (!ok) {
        UnlockSlotArea(fb);
        return false;
    }
    // In save mode the journal begins at offset 1, over the slot area, which
    // the unlock writes back: a workstation that stops in the middle of a
    // change leaves a journal, one that stops before it the slot area.
    fb.journalEnd = fb.journalFlushed = 1;
    net.writeLocked = true;
    for (KeyDescriptor& d : fb.keys)
        d.headerWritten = false;
    return true;
}

bool Unlock(Fileblock& fb)
{
    NetworkPart& net = *fb.net;
    if (net.writeLocked) {
        if (!PublishAtUnlock(fb))
            return false;
        if (!UnlockSlotArea(fb))
            return LockFail(isamerr::UnlockFailed);
        AfterWriteUnlock(fb);
    } else if (net.readLocked) {
        if (!UnlockOwnSlot(fb))
            return LockFail(isamerr::UnlockFailed);
        net.readLocked = false;
    }
    return true;
}

template <typename Operation>
void LockCall(Fileblock* fb, Operation operation)
{
    if (EnterIsamCall(fb, 0) && fb->net)
        operation(*fb);
    LeaveIsamCall(fb);
}

} // namespace

void LockFileblock(Fileblock* fb)
{
    LockCall(fb, WriteLock);
}

void ReadLockFileblock(Fileblock* fb)
{
    LockCall(fb, ReadLock);
}

void UnlockFileblock(Fileblock* fb)
{
    LockCall(fb, Unlock);
}

namespace {

template <typename Predicate>
bool QueryFileblock(Fileblock* fb, Predicate predicate)
{
    bool result = false;
    if (EnterIsamCall(fb, 0))
        result = predicate(*fb);
    LeaveIsamCall(fb);
    return result;
}

} // namespace

bool IsFileblockNet(Fileblock* fb)
{
    return QueryFileblock(fb, [](const Fileblock& f) { return f.net != nullptr; });
}

bool IsFileblockLocked(Fileblock* fb)
{
    return QueryFileblock(fb, [](const Fileblock& f) { return f.net && f.net->writeLocked; });
}

bool IsFileblockReadLocked(Fileblock* fb)
{
    return QueryFileblock(fb, [](const Fileblock& f) { return f.net && f.net->readLocked; });
}

bool TakeTemporaryReadLock(Fileblock& fb)
{
    if (!LockOwnSlot(fb))
        return false;
    bool isSlotArea = true;
    bool ok = ApplyOwnSlot(fb, isSlotArea);
    // What a workstation that stopped in the middle of a change left is not
    // read: it is repaired first, as a read lock does. A read-only
    // workstation cannot repair and reads what it finds.
    if (ok && !isSlotArea && !fb.readOnly)
        ok = RepairAsReader(fb);
    if (!ok) {
        UnlockOwnSlot(fb);
        return false;
    }
    fb.net->temporaryReadLock = true;
    return true;
}

bool ReleaseTemporaryReadLock(Fileblock& fb)
{
    fb.net->temporaryReadLock = false;
    return UnlockOwnSlot(fb);
}

bool ReleaseNetworkLocks(Fileblock& fb)
{
    if (!fb.net || Unlock(fb))
        return true;
    return LockFail(isamerr::CloseUnlockFailed);
}

bool ReleaseSlotAndDialog(Fileblock& fb)
{
    bool ok = true;
    if (fb.net && fb.net->ownSlot != 0 && fb.dialog.handle >= 0)
        ok = UnlockRegion(fb.dialog.handle, kSlotTakenBase - fb.net->ownSlot, 1);
    return IsamCloseFile(fb.dialog) && ok;
}
