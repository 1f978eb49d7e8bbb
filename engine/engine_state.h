// Process-wide state of the engine: initialisation, network type and the
// list of open fileblocks.
#pragma once

#include <cstdint>
#include <vector>

struct Fileblock;

struct EngineState {
    bool initialized = false;
    uint8_t networkType = 0;
    bool singleUser = true; // network type 0
    std::vector<Fileblock*> openFileblocks;
};

// Constant-initialised: there before any static constructor could call the engine.
extern constinit EngineState IsamEngine;

inline EngineState& Engine()
{
    return IsamEngine;
}

// Workstation slots a new dialog file gets: 50 with network type 2, else 0.
extern uint16_t IsamWorkstations;

// Single-user: no network part, or the engine's network type is 0.
bool IsSingleUser(const Fileblock& fb);

bool IsamInitialized();
uint8_t IsamNetType();
