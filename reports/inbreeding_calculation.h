// The coefficient of inbreeding of an animal over N generations, on animal
// identifiers and a source of parent links.
//
// The number is this program's own, not Wright's. Every occurrence of an
// ancestor on the sire's side is paired with every occurrence of the same
// ancestor on the dam's side, sires with sires (the sire-side role A with
// the dam-side role C) and dams with dams (B with D); a pair at depths e and
// f (0 being the subject's sire or dam) adds 2^-(e'+f+1), where e' is e for
// a founder and e+1 for any other animal. Founders are the sire-side
// animals that were examined and are stored with sire and dam both 0. The
// sire, the dam and the animals at depth N-3 or less are examined for their
// parents, so occurrences reach depth N-2 (generation N-1). No factor for a
// common ancestor's own inbreeding enters.
//
// Since a term depends only on the depth and the role of each occurrence,
// the walk goes level by level carrying each distinct animal's number of
// occurrences per role, and reads each distinct animal once: time and
// memory grow with N times the distinct ancestors, not with the occurrences.
#pragma once

#include "reports/parent_source.h"
#include "reports/progress_steps.h"

#include <cstdint>
#include <optional>
#include <vector>

// Above this the positions and the meter's totals would not fit 32 bits; a
// larger N counts as this.
constexpr int32_t kMostInbreedingGenerations = 30;

enum class InbreedingStatus {
    Ok,
    Cancelled, // the user pressed Cancel
    Failed,    // the data set could not be read, or memory ran out
};

// Only an Ok result carries a number.
struct InbreedingResult {
    InbreedingStatus status = InbreedingStatus::Ok;
    double value = 0;

    bool Ok() const { return status == InbreedingStatus::Ok; }
};

// The part of the coefficient due to one common ancestor.
struct InbreedingContribution {
    int32_t PermID = 0;
    double contribution = 0;
};
using InbreedingContributions = std::vector<InbreedingContribution>;

// The ancestor whose share alone is asked for: a male's from its
// occurrences as a sire (A with C), any other's as a dam (B with D).
struct ShareAncestor {
    int32_t PermID = 0;
    bool male = false;
};

struct InbreedingQuery {
    int32_t sire = 0; // the subject's; 0 or less is unknown and gives 0
    int32_t dam = 0;
    std::optional<ShareAncestor> ancestor;
    int32_t generations = 0;
    // When given, one entry per common ancestor with a share above 0 is
    // appended, in identifier order.
    InbreedingContributions* contributions = nullptr;
    ProgressSteps* progress = nullptr;
};

// A missing ancestor ends its branch silently; any other failure of the
// source gives Failed, as does running out of memory.
InbreedingResult CalcInbreeding(ParentSource& parents, const InbreedingQuery& query);

// With a progress window a calculation advances it by what a walk that
// pairs each occurrence would on a complete ancestry: by 2^d at each
// examined depth d of each side (2^(N-1) - 2 in all from N = 3 on), and, for
// the whole coefficient, by 256 times this for the summing: (2^(N-1)) div 256.
int32_t InbreedingBucketSteps(int32_t generations);
