// Reading and writing the data header and the index headers of a fileblock
// (layouts in fileblock.h), and the open marker.
#pragma once

#include <cstdint>

struct Fileblock;
struct KeyDescriptor;

void EncodeDataHeader(const KeyDescriptor& data, uint8_t numberOfKeys, uint8_t openMarker, uint8_t* out21);
void DecodeDataHeader(const uint8_t* in21, KeyDescriptor& data, uint8_t& numberOfKeys);
void EncodeIndexHeader(const KeyDescriptor& index, uint8_t* out28);
void DecodeIndexHeader(const uint8_t* in28, KeyDescriptor& index);

// Rereads the data header into keys[0] (the number of keys is not changed).
bool ReadDataHeader(Fileblock& fb);
// Writes the data header with open marker 0.
bool WriteDataHeader(Fileblock& fb);
bool WriteOpenMarker(Fileblock& fb, uint8_t marker);
bool ReadIndexHeader(Fileblock& fb, int index);
bool WriteIndexHeader(Fileblock& fb, int index);
bool WriteChangedIndexHeaders(Fileblock& fb);

// The first change after the open or a lock sets the fileblock's changed
// flag and, outside save mode, the open marker on disk at once.
bool MarkChange(Fileblock& fb);
