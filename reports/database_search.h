// The database search: every animal of the data set that meets the
// criterion, in name order or in identifier order, each written with the
// items of the chosen output.
#pragma once

#include "model/breed_file.h"
#include "reports/progress_steps.h"
#include "reports/report_target.h"
#include "reports/search_predicate.h"

#include <cstdint>

enum SearchOutput : int32_t {
    NameAndSearchData = 0,
    NameParentsAndSearchData = 1,
    SelectedDataOnAnimal = 2,
    SequentialFiles = 3, // handed to the sequential export, never searched here
};

enum SearchSort : int32_t { SortAlphabetical = 0, SortDatabaseOrder = 1 };

struct DatabaseSearchOptions {
    SearchCriterion criterion{};
    bool anyInformation = false;
    bool wholeWord = false;
    int32_t sort = SortAlphabetical; // any other value searches nothing
    int32_t output = NameAndSearchData;
    // The criterion's own items (search_kinds.h).
    uint32_t outputMask = 0x1;
    // "Selected Data on Animal".
    uint32_t animalMask = 0;
    uint32_t parentMask = 0;
};

// Writes each animal found; in name order the animals are read in database
// order and their lines written at the end (WalkAnimalsPlaced). `progress`
// (may be null) steps as the names or identifiers are looked at, out of
// GetNumberOfIDs; false when it was cancelled.
bool SearchDataSet(Breed_File& file, const DatabaseSearchOptions& options, ReportTarget& target,
                   ProgressSteps* progress);
