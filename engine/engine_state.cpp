/*
 * Starts, empties and stops the engine around one shared EngineState, which the small queries here
 * read. InitIsamEngine must succeed first; ExitIsamEngine then closes the open fileblocks but
 * leaves the engine initialised, and UnloadIsamEngine goes on to free the region table and page
 * cache and reset the state.
 */
#include "engine/engine_state.h"

#include "engine/call_guard.h"
#include "engine/fileblock.h"
#include "engine/isam.h"
#include "engine/network_part.h"
#include "engine/page_cache.h"
#include "engine/region_locks.h"
#include "engine/status.h"

uint16_t IsamWorkstations = 0;

constinit EngineState IsamEngine;

bool IsSingleUser(const Fileblock& fb)
{
    return !fb.net || Engine().networkType == 0;
}

bool IsamInitialized()
{
    return Engine().initialized;
}

uint8_t IsamNetType()
{
    return Engine().networkType;
}

int32_t InitIsamEngine(uint8_t networkType, int32_t pageBuffers)
{
    EngineState& engine = Engine();
    if (engine.initialized) {
        SetIsamError(isamerr::AlreadyInitialized);
        return 0;
    }
    if (pageBuffers <= 7) {
        SetIsamError(isamerr::TooFewPageBuffersAsked);
        return 0;
    }
    ClearIsamStatus();
    engine.openFileblocks.clear();
    if (networkType != 0 && networkType != 2) {
        SetIsamError(isamerr::BadNetworkType);
        return 0;
    }
    InstallLockProcedures(networkType);
    IsamWorkstations = networkType == 2 ? 50 : 0;
    engine.networkType = networkType;
    engine.singleUser = networkType == 0;
    const int32_t obtained = AllocatePageCache(pageBuffers);
    if (obtained < 8) {
        FreePageCache();
        SetIsamError(isamerr::TooFewPageBuffers);
        return 0;
    }
    // Set last, so that a failed start leaves the engine uninitialised and a new attempt passes
    // the first check.
    engine.initialized = true;
    return obtained;
}

void CloseAllFileblocks()
{
    EngineState& engine = Engine();
    int32_t firstFailure = 0;
    // Closing removes the fileblock from the list; failures leave it there.
    const std::vector<Fileblock*> open = engine.openFileblocks;
    for (Fileblock* fb : open) {
        Fileblock* handle = fb;
        CloseFileblock(handle);
        // Later closes can overwrite the status, so the first failure is kept and reported once
        // all fileblocks have been tried.
        if (!IsamOkFlag && firstFailure == 0)
            firstFailure = IsamErrorCode;
    }
    ClearIsamStatus();
    if (firstFailure != 0)
        SetIsamError(firstFailure);
}

void ExitIsamEngine()
{
    if (!Engine().initialized)
        return;
    CloseAllFileblocks();
    // Drops the failure that CloseAllFileblocks may have reported.
    ClearIsamStatus();
}

void UnloadIsamEngine()
{
    // Closing comes first, while the region table and the page cache still exist.
    ExitIsamEngine();
    FreeRegionTable();
    FreePageCache();
    Engine() = EngineState{};
    IsamWorkstations = 0;
    InstallLockProcedures(0);
}
