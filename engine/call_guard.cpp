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
        SetIsamError(10455);
        return false;
    }
    return true;
}

bool EnterIsamCall(Fileblock* fb, uint32_t flags)
{
    if (!EnterEngineCall())
        return false;
    if (!fb || fb->signature != kFileblockSignature) {
        SetIsamError(10445);
        return false;
    }
    if ((flags & callflags::Writes) && fb->readOnly) {
        SetIsamError(10065);
        return false;
    }
    // A unit rolled back takes no further change until it ends.
    if ((flags & callflags::Writes) && fb->unit.failedCode != 0) {
        SetIsamError(fb->unit.failedCode);
        return false;
    }
    if ((flags & callflags::NeedsWriteLock) && fb->net && !fb->net->writeLocked) {
        SetIsamError(10398);
        return false;
    }
    if (flags & callflags::IndexInLowByte) {
        const int index = static_cast<int>(flags & 0xFF);
        if (index < 1 || index > fb->numberOfKeys) {
            SetIsamError(10164);
            return false;
        }
    }
    if (fb->net) {
        NetworkPart& net = *fb->net;
        net.temporaryReadLock = false;
        if ((flags & callflags::Reads) && !net.writeLocked && !net.readLocked && !net.noLocks &&
            !TakeTemporaryReadLock(*fb)) {
            if (IsamErrorCode == 10140)
                SetIsamError(10399);
            return false;
        }
    }
    return true;
}

void LeaveIsamCall(Fileblock* fb)
{
    if (!Engine().initialized || IsamErrorCode == 10445 || !fb)
        return;
    if (IsamErrorCode == 10140 && (fb->readOnly || fb->net))
        SetIsamError(10397);
    if (fb->net && fb->net->temporaryReadLock && !ReleaseTemporaryReadLock(*fb))
        SetIsamError(10341);
}
