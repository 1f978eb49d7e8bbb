// The top-producing sires (or dams): every animal of the report's sex with
// at least a minimum of qualifying offspring (offspring_qualifies.h), those
// with the most first, equal counts older first; each with its sire and dam
// or its selected data, and optionally the list of those offspring.
#pragma once

#include "model/breed_file.h"
#include "reports/offspring_qualifies.h"
#include "reports/report_target.h"

#include <cstdint>

struct TopProducerOptions {
    char sex = 0; // the male letter for sires, the female letter for dams
    int32_t minimumChildren = 1;
    TitleRestriction restriction{};
    bool includeOffspring = false;
    // "Selected Data": the items of the two masks; otherwise the traditional
    // layout, with the "By:" and "Ex:" lines.
    bool selectedData = false;
    uint32_t animalMask = 0;
    uint32_t parentMask = 0;
};

// What the window shows while the report is built, and its Cancel.
class TopProducerProgress {
public:
    virtual ~TopProducerProgress() = default;
    // The meter at `position` of `total`, after each animal of the pass and
    // each producer written; false once the user has cancelled.
    virtual bool Advanced(int64_t position, int64_t total) = 0;
    // A producer was kept.
    virtual void Stored(TDog& producer) = 0;
};

// Writes the report; false when it was cancelled, which leaves what was
// written so far. The pass reads every animal once and keeps its parents,
// sex and whether it qualifies, so offspring are counted without reading
// them again.
bool BuildTopProducingList(Breed_File& file, const TopProducerOptions& options, ReportTarget& target,
                           TopProducerProgress* progress);
