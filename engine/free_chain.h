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

// Where the free-chain link of a number lies.
int64_t LinkPosition(const Fileblock& fb, int index, int32_t number);
