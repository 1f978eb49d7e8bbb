// Pedigree positions: ancestors numbered in heap order, 0 the animal and
// 2p+1 and 2p+2 the sire and dam of position p (TDog.FindAncestors).
#pragma once

#include <cstdint>

// floor(log2(position + 1)): 0 for 0, 1 for 1 and 2, 2 for 3 to 6; -1 for a
// negative position.
int32_t GenerationAtPos(int32_t position);
