// The breeding-diversity report: for each birth year in a range, the births
// of the year and the sires (or dams) that produced them, each with its
// share of the year's births.
#pragma once

#include "model/breed_file.h"
#include "reports/line_sink.h"
#include "reports/report_progress.h"

#include <cstdint>

enum class DiversityParent : int32_t { Sires = 0, Dams = 1 };

struct BreedingDiversityOptions {
    DiversityParent parent = DiversityParent::Sires;
    int32_t startYear = 0;
    int32_t endYear = 0;
    // A parent below this share of its year's births is counted on the
    // year's "other" line instead of being listed.
    int32_t minimumPercent = 0;
    // "Use domestic registered animals only": animals without a
    // registration number count neither as births nor as parents.
    bool domesticOnly = false;
};

// "sires" or "dams".
const char* DiversityParentWord(DiversityParent parent);

// Counts every animal, then writes the report. Each birth in the range
// counts once, by its own parent field of the report sex: under that parent
// when the parent loads with the report sex letter, otherwise as a birth
// without a recorded parent of that sex. Nothing is written when no parent
// was counted. The meter "Build Breeding Diversity List" of `progress`
// (titled `title`) steps once per identifier; false when it was cancelled,
// and nothing is written then.
bool WriteBreedingDiversityReport(Breed_File& file, const BreedingDiversityOptions& options, LineSink& lines,
                                  ReportProgress& progress, std::string_view title);
