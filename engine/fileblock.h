// A fileblock: one data file of fixed-length records, one index file holding
// up to 100 B-tree indexes side by side, and a dialog file for network
// co-operation and the save-mode journal.
//
// Data file (little-endian; record n at n * L, record 0 is the header padded
// with zeros to L):
//   0  int32  first free record number, -1 when the free chain is empty
//   4  int32  number of free records
//   8  int32  highest record number in use (0 when empty)
//  12  int32  record length L
//  16  int32  number of keys 0..100 (readers take the byte at 16 only)
//  20  uint8  open marker: 1 while a change is in progress
// A record in use begins with a 32-bit 0; a free record holds the next free
// record number (-1 at the end) in its first 4 bytes (outside save mode, a
// record freed under a lock gets it at the latest with the header's write).
//
// Index file: rows of R bytes, R = the sum of the page sizes of all indexes.
// Index k owns a slot of its page size at the sum of the page sizes of
// indexes 1..k-1. Row 0 holds the index headers (each at the start of its
// slot, the rest zero); row n >= 1 holds page n of every index. The file grows
// by one zero row whenever an index needs a page above the rows present.
//
// Index header (28 bytes at the start of the index's slot in row 0):
//   0  int32  first free page, -1 when none
//   4  int32  number of free pages
//   8  int32  highest page number in use
//  12  int32  page size: 6 + items per page * (key length + 9)
//  16  int32  root page, 0 when the index is empty
//  20  uint8  duplicates allowed
//  21  uint8  reserved, written 0
//  22  int32  number of keys in the index
//  26  uint16 items per page (0 reads as 62)
// A free page holds the next free page number in its first 4 bytes.
#pragma once

#include "engine/file_io.h"
#include "engine/journal_unit.h"
#include "engine/section_cache.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr uint32_t kFileblockSignature = 0x11195851;
constexpr int kMaxKeys = 100;
constexpr int kMaxKeyLength = 40;
constexpr int kMaxHeight = 8;
constexpr int kMaxItemsPerPage = 62;
constexpr int kDataHeaderSize = 21;
constexpr int64_t kOpenMarkerOffset = 20;
constexpr int kIndexHeaderSize = 28;
constexpr int kMinRecordLength = 22;

// The create parameter: per index its key length (1..40) and whether
// duplicate keys are allowed. Entry k-1 describes index k.
struct IsamIndexDescription {
    uint8_t keyLength = 0;
    uint8_t allowDuplicates = 0;
};
using IsamIndDescr = std::array<IsamIndexDescription, kMaxKeys>;

struct CursorStep {
    int32_t page = 0;
    uint8_t item = 0;
};

// Entry 0 describes the data file; entries 1..n the indexes. Fields marked
// "index" mean nothing in entry 0.
struct KeyDescriptor {
    int32_t keyCount = 0; // index
    int32_t firstFree = -1;
    int32_t numberFree = 0;
    int32_t highest = 0;
    int32_t size = 0;            // record length (entry 0) or page size
    int32_t root = 0;            // index
    uint16_t itemsPerPage = 62;  // index
    uint8_t allowDuplicates = 0; // index
    bool headerChanged = false;  // the header in memory differs from the file
    bool headerWritten = false;  // written since the last lock
    bool lastAllocationReused = false;
    bool repositionAllowed = true;             // index
    bool cursorValid = false;                  // index
    uint8_t keyLength = 0;                     // index
    int32_t slotOffset = 0;                    // index
    std::array<CursorStep, kMaxHeight> path{}; // index
    uint8_t depth = 0;                         // index; 0 = no position
};

struct NetworkPart;

// The free-chain link of a data record freed outside save mode, kept until
// the file must hold it (free_chain.h); number 0 when none waits.
struct PendingLink {
    int32_t number = 0;
    std::array<uint8_t, 4> bytes{};
};

struct Fileblock {
    uint32_t signature = 0;
    IsamFile data;
    IsamFile index;
    IsamFile dialog;
    uint8_t numberOfKeys = 0;
    int32_t rowSize = 0;
    int32_t rowsPresent = 0;
    std::vector<KeyDescriptor> keys; // numberOfKeys + 1 entries
    bool changed = false;            // a change since open or the last lock; marker set
    bool readOnly = false;
    bool saveMode = false;
    int64_t journalEnd = 1;     // where the next journal record goes in the dialog file
    int64_t journalFlushed = 1; // the journal before this offset is on the disk
    JournalUnit unit;           // the save-mode unit of change in progress
    SectionCache sections;      // data-file records held while nobody else can change them
    PendingLink pendingLink;    // outside save mode only
    std::unique_ptr<NetworkPart> net;

    Fileblock();
    ~Fileblock();

    int32_t RecordLength() const { return keys[0].size; }
    int64_t RecordPosition(int32_t number) const { return int64_t{number} * keys[0].size; }
    int64_t PagePosition(int k, int32_t page) const { return int64_t{page} * rowSize + keys[k].slotOffset; }
};
