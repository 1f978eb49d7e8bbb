// The dialog file: how the workstations that share a fileblock co-operate.
//
//   0          uint8   written once at creation (0), not interpreted
//   1          uint16  2000 when the rest is a slot area; anything else
//                      means a save-mode journal (or a fresh file of 1 byte)
//   3 + s * u  u bytes slot s, s = 0..W (slot 0 belongs to nobody)
//
// u = (number of keys + 1) / 8 + 1. A slot is a bitmap: bit i (i = 0 data
// file, k = index k) says that file changed; bit number-of-keys + 1 says that
// anything changed and is tested first. A workstation's own slot lists what
// the others changed since it last looked.
//
// Lock regions (all through the region table):
//   (3, 1)                 open gate, held while a workstation opens
//   (3, (W + 1) * u)       write lock: every slot
//   (3 + s * u, u)         read lock of the workstation owning slot s
//   (2147483647 - s, 1)    slot s taken, from open to close (beyond the end)
//   (2147418113, 65535)    exclusivity test: covers every slot-taken byte
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct Fileblock;

constexpr uint16_t kSlotAreaMark = 2000;
constexpr int32_t kSlotAreaStart = 3;
constexpr int32_t kSlotTakenBase = 2147483647;
constexpr int32_t kExclusivityStart = 2147418113;
constexpr int32_t kExclusivityLength = 65535;
constexpr int32_t kGateWait = 3072;
constexpr int32_t kWriteLockWait = 3072;
constexpr int32_t kReadLockWait = 768;
constexpr int32_t kLockStep = 64;

// Up to 100 keys: (100 + 1) / 8 + 1 = 13 bytes.
using SlotBitmap = std::array<uint8_t, 13>;

uint16_t SlotSize(int numberOfKeys);
SlotBitmap AllOnes();

// Rereads the headers a bitmap names and drops what the caches hold of them;
// any change at all drops every cached data section.
bool ApplyBitmap(Fileblock& fb, const SlotBitmap& bitmap);
// Reads offset 1 and, when it holds the slot-area mark, the own slot into
// `bitmap`; `isSlotArea` tells which.
bool ReadOwnSlot(Fileblock& fb, bool& isSlotArea, SlotBitmap& bitmap);
// Writes what this workstation changed into every other slot and zeros its own.
bool PublishChanges(Fileblock& fb);
bool PublishBitmap(Fileblock& fb, const SlotBitmap& bitmap);

// Takes a free workstation slot, starting at a random one (10306 when none).
bool TakeSlot(Fileblock& fb);
// True when no workstation has the fileblock open (no slot-taken byte held).
bool NoOtherWorkstation(Fileblock& fb);

// A workstation holds a slot in the dialog file (it has the fileblock open).
bool DialogFileHeld(const std::string& name);
// Deletes a dialog file unless a workstation holds a slot in it; a dialog
// file in use gives the sharing error, as deleting an open file does.
bool DeleteDialogFile(const std::string& name);
