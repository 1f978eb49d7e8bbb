// The sibling list of one subject animal: every offspring of its dam by its
// sire, the subject included, in order of birth, each litter (the animals
// born on one day) a block of its own, those of unknown birth last.
#pragma once

#include "model/breed_file.h"
#include "reports/animal_name_results.h"
#include "reports/progress_steps.h"
#include "reports/report_target.h"

#include <cstdint>
#include <string>

struct SiblingListOptions {
    // "Selected Data": the items of `animalMask`, without the parents, which
    // all siblings share; otherwise the traditional layout.
    bool selectedData = false;
    uint32_t animalMask = 0;
};

// Writes the report and gives its caption, "Siblings of " and the
// subject's titled name. A subject without a recorded sire or dam gets the
// header alone. `events` (may be null) is stepped by 0 after each offspring
// of the dam, so that window events run.
std::string WriteSiblingReport(Breed_File& file, const AnimalNameResults& subject, const SiblingListOptions& options,
                               ReportTarget& target, ProgressSteps* events);
