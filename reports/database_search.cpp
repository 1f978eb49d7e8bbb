#include "reports/database_search.h"

#include "model/animal_walk.h"
#include "model/dog.h"
#include "model/held_lines.h"
#include "reports/report_data_items.h"
#include "reports/selected_data.h"

#include <optional>
#include <utility>

namespace {

// The report's lines held until the walk has placed every animal.
class HeldLineSink final : public LineSink {
public:
    explicit HeldLineSink(HeldLines& held) : held_(held) {}
    void WriteLine(std::string_view line) override { held_.Add(0, line); }

private:
    HeldLines& held_;
};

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
    const WalkOptions walk{.order =
                               options.sort == SortAlphabetical ? WalkOrder::Alphabetical : WalkOrder::DatabaseOrder,
                           .lock = WalkLock::Stretches};
    const auto found = [&](const TDog& animal) {
        return CheckAnimalForInclusion(options.criterion, animal, options.anyInformation, options.wholeWord);
    };
    // Each walk tells the names or identifiers looked at so far.
    int32_t told = 0;
    const WalkProgress meter = [&](int32_t step) {
        const int32_t count = step - std::exchange(told, step);
        return !progress || progress->StepBy(count);
    };
    // In name order the lines are held until every animal is placed.
    HeldLines held;
    HeldLineSink sink(held);
    ReportTarget heldTarget(sink, target.lineWidth, target.coiGenerations, target.parents);
    TDog animal(file);
    const bool completed = WalkAnimalsHeld(
        animal, walk,
        [&](TDog& visited, std::optional<int32_t> place) {
            if (place)
                held.Begin(*place);
            if (found(visited))
                WriteSelectedData(visited, place ? heldTarget : target, masks.animal, masks.parent, 0);
            return true;
        },
        [&] {
            held.Clear();
            told = 0;
        },
        meter);
    held.WriteOut([&](uint8_t, std::string_view line) { target.lines.WriteLine(line); });
    return completed;
}
