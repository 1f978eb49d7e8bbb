// The save-mode journal: before-images of index pages and file headers,
// appended to the dialog file from offset 1 on while one operation runs.
// An operation that completes empties it; one that fails, or a program that
// stopped in the middle of one, is undone by replaying it.
//
// Header image (36 bytes):
//   0  uint16 1000
//   2  uint16 file number: 0 the data file, k index k
//   4  28     the header before the change: an index header as in the index
//             file; for the data file bytes 0..15 of the data header, the
//             number of keys as int32 at 16 and 0 at 20
//  32  int32  free-chain link to restore: -2 for none, else the first free
//             number after the operation took the old head of the chain
// Page image (c + 8 bytes, c = 6 + m * (key length + 9), the packed length):
//   0      uint16 item count m (1..62), which is also the record type
//   2      uint16 index number
//   4      c - 4  bytes 4..c-1 of the packed page
//   c      int32  page number
//   c + 4  int32  p0 of the page
// End mark: uint16 2000 (a slot area therefore reads as an empty journal).
//
// Replay takes each file's header from the first image of it, and restores
// the link of every image. So an operation that took several numbers from
// one free chain journals one image per number and is still undone to the
// state before it, and a record delete journals a second image whose link
// puts back the four bytes that the free link overwrote.
#pragma once

#include <cstdint>

struct Fileblock;
struct KeyDescriptor;
struct PageBuffer;

constexpr uint16_t kHeaderImageType = 1000;
constexpr uint16_t kJournalEndMark = 2000;
constexpr int32_t kNoLink = -2;

bool JournalHeader(Fileblock& fb, int fileNumber, const KeyDescriptor& before, int32_t link);
bool JournalPage(Fileblock& fb, const PageBuffer& page);
// Empties the journal (the dialog file is cut to one byte).
bool CommitJournal(Fileblock& fb);
// Replays the journal, then commits; 10180 when it cannot be replayed.
bool RepairFileblock(Fileblock& fb);

// The pages (and, as kNoLink, the header) journaled in the running operation.
void BeginJournaledOperation();
bool JournaledInOperation(int32_t entry);
void AddJournaledEntry(int32_t entry);
