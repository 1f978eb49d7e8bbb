// The free chains of a fileblock: free data records (index 0) and free pages
// of each index. A free record or page holds the next free number in its
// first 4 bytes, -1 at the end.
#pragma once

#include <cstdint>

struct Fileblock;

// Takes the head of the free chain, or appends a number (for an index, the
// index file grows by a zero row when needed). A damaged chain gives 10170.
bool AllocRecordNumber(Fileblock& fb, int index, int32_t& number);
bool FreeRecordNumber(Fileblock& fb, int index, int32_t number);

// Outside save mode, and while nobody else can read the data file, the link
// of a freed data record waits in the fileblock: the next add most often
// takes that record and writes it whole, and the link is then never
// written. A read of the record sees the link (PutPendingLink); a write over
// its first four bytes replaces it; anything else that needs the file to
// hold it (the data header, which may name the record) writes it first.
bool WritePendingLink(Fileblock& fb);
// Puts the waiting link into `length` bytes read from `offset` of record `number`.
void PutPendingLink(const Fileblock& fb, int32_t number, int32_t offset, int32_t length, uint8_t* bytes);
// The records from `first` on, `count` of them, were written from their start.
void ForgetPendingLinkWrittenOver(Fileblock& fb, int32_t first, int32_t count);

// Where the free-chain link of a number lies.
int64_t LinkPosition(const Fileblock& fb, int index, int32_t number);
