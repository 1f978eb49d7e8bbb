// The custom inquiry: the descendants of one sex of an ancestor that are
// inbred on it, each with the share of its coefficient of inbreeding that
// the ancestor accounts for, largest first.
#pragma once

#include "model/breed_file.h"
#include "reports/inbreeding_calculation.h"
#include "reports/report_progress.h"
#include "reports/report_target.h"

#include <cstdint>
#include <string>
#include <vector>

// The ancestor and every descendant once, children before their parents,
// the ancestor last. An animal is marked when its collection starts, so an
// animal that is its own ancestor ends the walk instead of starting it again.
std::vector<int32_t> CollectDescendants(Breed_File& file, int32_t ancestor);

struct InbredDescendantsOutcome {
    // Cancelled or Failed leaves no report to be shown.
    InbreedingStatus status = InbreedingStatus::Ok;
    // Descendants listed; with none nothing was written.
    int32_t listed = 0;
};

// For each descendant with the sex letter `sex`, its share by the ancestor
// over target.coiGenerations; those above 0 are written, largest first
// (equal shares by identifier). `progress` shows "Calculate COI's for
// descendants." under `title`, one step per collected animal.
InbredDescendantsOutcome WriteInbredDescendants(Breed_File& file, int32_t ancestor, char sex, ReportTarget& target,
                                                ReportProgress& progress, std::string_view title);
