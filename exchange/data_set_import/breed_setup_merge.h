// Bringing the breed set-up of another data set into the open one before its
// animals: top-level values that the open set lacks, titles and clearance
// headings matched by abbreviation and heading text (new ones placed in free
// slots), the foreign-title settings, descriptions, title display rules and
// phantom titles. The two maps it builds say where each source title's and
// heading's values go.
#pragma once

#include "model/breed_settings.h"

#include <array>
#include <functional>

class Breed_File;

struct DataSetImportMaps {
    // By source title 1..63: the target title, 0 when its dates are dropped.
    std::array<int, kBreedTitles + 1> titles{};
    // By source heading 1..6: the target heading, 0 when dropped.
    std::array<int, kMedicalHeadings + 1> headings{};
};

// What finds no free slot in the open set.
enum class SetupLoss { Titles, Clearances };
// Asked at most once per kind; true goes on without what did not fit.
using SetupLossQuestion = std::function<bool(SetupLoss)>;

// Merges `source` into `target` and fills `maps`. False when a question was
// answered Cancel; `target` is then as it was.
bool MergeBreedSettings(BreedSettings& target, const BreedSettings& source, DataSetImportMaps& maps,
                        const SetupLossQuestion& ask);

// The same on the open data set, whose settings file is written. False on
// Cancel, with settings and file as they were. A failure raises and leaves
// the settings in memory as they were.
bool MergeBreedSetup(Breed_File& target, const BreedSettings& source, DataSetImportMaps& maps,
                     const SetupLossQuestion& ask);
