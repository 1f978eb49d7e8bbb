// The line-breeding report of one subject animal: every distinct ancestor
// within N generations with its genetic contribution (2^-g for each
// position at generation g where it stands) and the generations at which it
// stands on the sire's and the dam's side, the subject's coefficient of
// inbreeding over C generations, and how much of the pedigree is unknown.
#pragma once

#include "model/breed_file.h"
#include "reports/animal_name_results.h"
#include "reports/inbreeding_calculation.h"
#include "reports/report_progress.h"
#include "reports/report_target.h"

#include <cstdint>
#include <string>

constexpr int32_t kFewestLineBreedingGenerations = 9;
constexpr int32_t kMostLineBreedingGenerations = 19;

enum LineBreedingSort : int32_t {
    SortByContribution = 0, // largest first
    SortByFrequency = 1,    // most appearances first
    // Any other value keeps the order of first appearance.
};

struct LineBreedingOptions {
    int32_t generations = kFewestLineBreedingGenerations; // N, taken as the nearest of 9 to 19
    int32_t coiGenerations = 15;                          // C
    int32_t minimumPercent = 0;                           // M: an ancestor is listed above M % only
    int32_t sortType = SortByContribution;
    // "Selected Data": the items of `animalMask`; otherwise the traditional layout.
    bool selectedData = false;
    uint32_t animalMask = 0;
    // Each listed ancestor's share of the coefficient beside it.
    bool fullCoiReport = false;
};

struct LineBreedingOutcome {
    // Cancelled or Failed (the coefficient could not be calculated) leaves
    // an incomplete report, which is not to be shown.
    InbreedingStatus status = InbreedingStatus::Ok;
    // "Line Breeding of " and the subject's titled name.
    std::string caption;
};

// Writes the report; `progress` (may be null) is shown once the ancestors
// are collected, for 2^C steps of the coefficient and one per position.
// Ties of either sort keep the order of first appearance.
LineBreedingOutcome BuildLineBreedingList(Breed_File& file, const AnimalNameResults& subject,
                                          const LineBreedingOptions& options, ReportTarget& target,
                                          ReportProgress* progress);
