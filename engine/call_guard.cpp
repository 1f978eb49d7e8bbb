/*
 * Brackets an engine call. Entry clears the old status, then tests the conditions its flags ask
 * for and stops at the first that fails, leaving that error set. Exit rewords a general access
 * failure and gives back a read lock held just for the call, which the two sides track through
 * temporaryReadLock.
 */
#include "engine/call_guard.h"

#include "engine/engine_state.h"
#include "engine/fileblock.h"
#include "engine/network_locks.h"
#include "engine/network_part.h"
#include "engine/status.h"

bool EnterEngineCall()
{
    ClearIsamStatus();
    if (!Engine().initialized) {
        SetIsamError(isamerr::NotInitialized);
        return false;
    }
    return true;
}

bool EnterIsamCall(Fileblock* fb, uint32_t flags)
{
    if (!EnterEngineCall())
        return false;
    if (!fb || fb->signature != kFileblockSignature) {
        SetIsamError(isamerr::InvalidFileblock);
        return false;
    }
    if ((flags & callflags::Writes) && fb->readOnly) {
        SetIsamError(isamerr::ReadOnlyFileblock);
        return false;
    }
    // A unit rolled back takes no further change until it ends.
    if ((flags & callflags::Writes) && fb->unit.failedCode != 0) {
        SetIsamError(fb->unit.failedCode);
        return false;
    }
    if ((flags & callflags::NeedsWriteLock) && fb->net && !fb->net->writeLocked) {
        SetIsamError(isamerr::NotWriteLocked);
        return false;
    }
    if (flags & callflags::IndexInLowByte) {
        // Indexes count from 1: with three keys, low bytes 1 to 3 pass, while 0 and 4 are refused.
        const int index = static_cast<int>(flags & 0xFF);
        if (index < 1 || index > fb->numberOfKeys) {
            SetIsamError(isamerr::BadKeyNumber);
            return false;
        }
    }
    if (fb->net) {
        NetworkPart& net = *fb->net;
        net.temporaryReadLock = false;
        if ((flags & callflags::Reads) && !net.writeLocked && !net.readLocked && !net.noLocks &&
            !TakeTemporaryReadLock(*fb)) {
            // Reworded here, the error no longer matches the test in LeaveIsamCall that would make
            // it LockPreventsAccess; more specific codes stay.
            if (IsamErrorCode == isamerr::UndefinedOsFailure)
                SetIsamError(isamerr::HeldElsewhere);
            return false;
        }
    }
    return true;
}

void LeaveIsamCall(Fileblock* fb)
{
    // After InvalidFileblock the pointer may not be a fileblock at all, so nothing below may read
    // through it.
    if (!Engine().initialized || IsamErrorCode == isamerr::InvalidFileblock || !fb)
        return;
    if (IsamErrorCode == isamerr::UndefinedOsFailure && (fb->readOnly || fb->net))
        SetIsamError(isamerr::LockPreventsAccess);
    if (fb->net && fb->net->temporaryReadLock && !ReleaseTemporaryReadLock(*fb))
        SetIsamError(isamerr::SlotUnlockFailed);
}
