// Reading and writing the data header and the index headers of a fileblock
// (layouts in fileblock.h), and the open marker.
#pragma once

#include <cstdint>

struct Fileblock;
struct IsamFile;
struct KeyDescriptor;

void EncodeDataHeader(const KeyDescriptor& data, uint8_t numberOfKeys, uint8_t openMarker, uint8_t* out21);
void DecodeDataHeader(const uint8_t* in21, KeyDescriptor& data, uint8_t& numberOfKeys);
void EncodeIndexHeader(const KeyDescriptor& index, uint8_t* out28);
void DecodeIndexHeader(const uint8_t* in28, KeyDescriptor& index);

// Headers the engine could have written: a highest number from 0 that
// leaves room for one more, no more free numbers than that, records of at
// least 22 bytes, a key count from 0 that leaves room for one more. The
// counters are then safe to count up and down in 32 bits.
bool DataHeaderSound(const KeyDescriptor& data);
bool IndexHeaderSound(const KeyDescriptor& index);

// The data header as the data file holds it, unchecked.
bool ReadDataHeaderAsIs(Fileblock& fb, KeyDescriptor& data, uint8_t& numberOfKeys);
// Index `index`'s header as the index file holds it, unchecked, decoded into
// a copy of its descriptor.
bool ReadIndexHeaderAsIs(Fileblock& fb, int index, KeyDescriptor& header);

// The open's judgement of a data header as decoded: TooManyKeys when it counts
// more than 100 keys, NeedsReindex when it is not sound; 0 when it passes.
int32_t DataHeaderFault(const KeyDescriptor& data, uint8_t numberOfKeys);
// The data file, of `size` bytes, holds exactly the records its header
// counts, records 0 to the highest number of the header's record length,
// and its free chain starts at one of them with a link that is not 0 (read
// from `data`). What the re-index demands before it points new indexes in.
bool DataFileFitsHeader(IsamFile& data, int64_t size, const KeyDescriptor& header);

// Rereads the data header into keys[0] (the number of keys is not changed).
// The record length cannot change while the fileblock is open: a header that
// says otherwise, or is not sound, is damage (10170) and changes nothing.
bool ReadDataHeader(Fileblock& fb);
// Writes the data header with open marker 0.
bool WriteDataHeader(Fileblock& fb);
bool WriteOpenMarker(Fileblock& fb, uint8_t marker);
// The open reads each index header once and derives the key length from its
// page size and items per page.
bool LoadIndexHeader(Fileblock& fb, int index);
// A header read again must be sound and keep that geometry, by which pages
// are read and written (10170 otherwise, and nothing changes).
bool ReadIndexHeader(Fileblock& fb, int index);
bool WriteIndexHeader(Fileblock& fb, int index);
bool WriteChangedIndexHeaders(Fileblock& fb);

// The first change after the open or a lock sets the fileblock's changed
// flag and, outside save mode, the open marker on disk at once.
bool MarkChange(Fileblock& fb);
