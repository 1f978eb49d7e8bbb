// Every public engine call runs between EnterIsamCall and LeaveIsamCall: the
// status is cleared, the fileblock and index number checked, and in network
// mode a temporary read lock is taken for reading calls.
#pragma once

#include <cstdint>

struct Fileblock;

namespace callflags {
constexpr uint32_t Writes = 0x800;
constexpr uint32_t NeedsWriteLock = 0x100;
constexpr uint32_t IndexInLowByte = 0x400;
constexpr uint32_t Reads = 0x200;
constexpr uint32_t KeyWrite = 0xD00;    // AddKey, DeleteKey (+ index)
constexpr uint32_t RecordWrite = 0x900; // record changes
constexpr uint32_t KeyRead = 0x600;     // key queries (+ index)
} // namespace callflags

// False when a check failed; the status then tells why and the call must do
// nothing else (but still call LeaveIsamCall).
bool EnterIsamCall(Fileblock* fb, uint32_t flags);
void LeaveIsamCall(Fileblock* fb);

// Engine-level calls (create, open, delete, initialisation queries) concern no
// fileblock: only the initialisation is checked.
bool EnterEngineCall();
