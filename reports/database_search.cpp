#include "reports/database_search.h"

#include "model/animal_walk.h"
#include "model/dog.h"
#include "reports/report_data_items.h"
#include "reports/selected_data.h"

namespace {

// The masks an animal is written with, by the output choice.
struct FoundAnimalMasks {
    uint32_t animal;
    uint32_t parent;
};

FoundAnimalMasks FoundAnimalMasksOf(const DatabaseSearchOptions& options)
{
    switch (options.output) {
    case NameParentsAndSearchData:
        return {options.outputMask | kItemParents, kItemName};
    case SelectedDataOnAnimal:
        // The name always, as the selector has it: a selection never made
        // (the stored 0) lists the names.
        return {options.animalMask | kItemName, options.parentMask | kItemName};
    default:
        return {options.outputMask, 0};
    }
}

} // namespace

bool SearchDataSet(Breed_File& file, const DatabaseSearchOptions& options, ReportTarget& target,
                   ProgressSteps* progress)
{
    if (options.sort != SortAlphabetical && options.sort != SortDatabaseOrder)
        return true;
    const FoundAnimalMasks masks = FoundAnimalMasksOf(options);
    const WalkOrder order = options.sort == SortAlphabetical ? WalkOrder::Alphabetical : WalkOrder::DatabaseOrder;
    TDog animal(file);
    return WalkAnimals(
        animal, {.order = order, .lock = WalkLock::Stretches},
        [&](TDog& found) {
            if (CheckAnimalForInclusion(options.criterion, found, options.anyInformation, options.wholeWord))
                WriteSelectedData(found, target, masks.animal, masks.parent, 0);
            return true;
        },
        [&](int32_t) { return !progress || progress->StepBy(1); });
}
