// What a fileblock opened for network use keeps about its place in the
// dialog file: its lock state and its workstation slot.
#pragma once

#include <cstdint>

struct NetworkPart {
    bool writeLocked = false;
    bool readLocked = false;
    bool temporaryReadLock = false; // held by the call guard for one call
    bool noLocks = false;           // opened read-only without locks
    bool reloadAll = false;         // apply an all-ones bitmap at the next lock
    bool publishAll = false;        // publish an all-ones bitmap at the next unlock
    int32_t areaSize = 0;           // (W + 1) * slotSize
    uint16_t slotSize = 0;          // (number of keys + 1) / 8 + 1
    uint16_t ownSlot = 0;           // 0 when no slot was taken
    uint16_t workstations = 0;      // W
};
