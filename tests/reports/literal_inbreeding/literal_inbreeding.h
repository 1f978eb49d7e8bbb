// The coefficient of inbreeding computed as the walk that records every
// occurrence of every ancestor: four tables of 256 buckets of occurrences
// (sires and dams found on the sire's side, A and B; on the dam's side, C
// and D), the list of founders, and per bucket a sort and a merge that pairs
// each sire-side occurrence with each dam-side occurrence of the same
// animal. Its time grows with the occurrences, about 2^N.
//
// It defines the number that reports/inbreeding_calculation.h computes by
// counting, and serves the tests and the benchmark as their oracle; the
// program never uses it.
#pragma once

#include "reports/inbreeding_calculation.h"

#include <cstdint>
#include <vector>

struct Occurrence {
    int32_t PermID;
    uint8_t depth; // 0: the subject's sire or dam
};

// First PermID minus second: ascending order.
int32_t ComparePermID(const Occurrence& first, const Occurrence& second);
// PermID mod 256, with the sign of the PermID.
int32_t PermIDBucket(int32_t PermID);

// What one walk recorded, and how many animals it loaded (one per examined
// occurrence).
struct LiteralWalkCounts {
    int64_t occurrences = 0;
    int32_t deepest = 0;
    int64_t loads = 0;
};

// As CalcInbreeding (its subject guard and its outcomes included);
// contributions merge into the caller's list by PermID, in bucket order.
InbreedingResult LiteralInbreeding(ParentSource& parents, const InbreedingQuery& query,
                                   LiteralWalkCounts* counts = nullptr);
