// The save-mode journal: before-images of index pages, file headers and
// data sections, appended to the dialog file from offset 1 on while one
// unit of change runs (journal_unit.h). A unit that completes empties it;
// one that fails, or a program that stopped in the middle of one, is undone
// by replaying it.
//
// Header image (36 bytes):
//   0  uint16 1000
//   2  uint16 file number: 0 the data file, k index k
//   4  28     the header before the change: an index header as in the index
//             file; for the data file bytes 0..15 of the data header, the
//             number of keys as int32 at 16 and 0 at 20
//  32  int32  free-chain link to restore: -2 for none, else the first free
//             number after the change took the old head of the chain; it is
//             written back into that head's first four bytes
// Page image (c + 8 bytes, c = 6 + m * (key length + 9), the packed length):
//   0      uint16 item count m (1..62), which is also the record type
//   2      uint16 index number
//   4      c - 4  bytes 4..c-1 of the packed page
//   c      int32  page number
//   c + 4  int32  p0 of the page
// Unit mark (2 bytes): uint16 3000. It opens the journal of every unit but
// a lone key change or record add, whose journals hold only the records
// above.
// Section image (L + 6 bytes, L the data file's record length):
//   0  uint16 3001
//   2  int32  record number
//   6  L      the section before the change
// Data extent (6 bytes), only in a journal that opens with the unit mark:
//   0  uint16 3002
//   2  int32  the data file's highest record number as the unit leaves it;
//             written at the commit, before the data header reaches the file
// End mark: uint16 2000 (a slot area therefore reads as an empty journal).
// It follows every record as it is written, and an empty journal of a
// single-user fileblock is the end mark at offset 1 followed by zeros.
//
// The replay reads the whole journal first and writes nothing (10180) when
// a record is not one of these, names a place outside its file or holds a
// header of another geometry, or when the journal cannot belong to these
// files: the data header on disk must hold the highest record number of
// the first data header image, or what its unit could have made of it (one
// record more for a lone record add, the data extent for a marked unit). A
// journal left behind by a data set deleted or renamed meanwhile is thus
// not replayed onto another data set's files. The replay then puts the
// images back from the last to the first, so that each thing ends
// as its first image in the journal holds it: as before the unit, however
// often the unit changed it. A journal cut in the middle of a record ends
// before that record. When a data header image was replayed, the data file
// is cut after the highest record number of the header as restored on disk,
// which drops what the unit appended.
#pragma once

#include <cstdint>

struct Fileblock;
struct KeyDescriptor;
struct PageBuffer;

constexpr uint16_t kHeaderImageType = 1000;
constexpr uint16_t kJournalEndMark = 2000;
constexpr uint16_t kUnitMarkType = 3000;
constexpr uint16_t kSectionImageType = 3001;
constexpr uint16_t kDataExtentType = 3002;
constexpr int32_t kNoLink = -2;

bool JournalHeader(Fileblock& fb, int fileNumber, const KeyDescriptor& before, int32_t link);
bool JournalPage(Fileblock& fb, const PageBuffer& page);
// Journals the section as the data file holds it.
bool JournalSection(Fileblock& fb, int32_t number);
// The data file's highest record number as it stands now (a data extent).
bool JournalDataExtent(Fileblock& fb);
// The journal written so far reaches the disk (nothing when it is there).
bool FlushJournal(Fileblock& fb);
// Empties the journal: in network mode the dialog file is cut to one byte;
// single-user the end mark goes to offset 1 and the file keeps its size.
bool CommitJournal(Fileblock& fb);
// Replays the journal, then commits; 10180 when it cannot be replayed.
bool RepairFileblock(Fileblock& fb);
