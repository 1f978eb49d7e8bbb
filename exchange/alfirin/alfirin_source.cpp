#include "exchange/alfirin/alfirin_source.h"

#include "exchange/exchange_progress.h"
#include "model/animal_walk.h"
#include "model/dog.h"

#include <algorithm>

namespace {

// In alphabetical order, each record goes to its place along the name index
// and the places no animal took (records that no longer load) are closed up.
PlacedWalk ReadPlaced(TDog& dog, const AlfirinSettings& settings, const WalkOptions& options,
                      const WalkProgress& progress, std::vector<AlfirinData>& records)
{
    const PlacedWalk walk = WalkAnimalsPlaced(
        dog, options,
        [&](TDog& animal, int32_t place) {
            if (static_cast<size_t>(place) >= records.size())
                records.resize(static_cast<size_t>(place) + 1);
            records[static_cast<size_t>(place)] = BuildAlfirinAnimalText(animal, settings);
            return true;
        },
        progress);
    std::erase_if(records, [](const AlfirinData& record) { return record.identifier == 0; });
    return walk;
}

} // namespace

bool ReadAlfirinSource(Breed_File& file, const AlfirinSettings& settings, ExchangeProgress& progress,
                       std::vector<AlfirinData>& records)
{
    progress.ShowMeter1("Read Data Set Progress", file.GetNumberOfIDs());
    TDog dog(file);
    const WalkOptions options{.order = settings.sortType == AlfirinSort::DatabaseOrder ? WalkOrder::DatabaseOrder
                                                                                       : WalkOrder::Alphabetical,
                              .lock = WalkLock::Stretches};
    const WalkProgress meter = [&](int32_t step) { return progress.SetPosition1(step); };
    if (options.order == WalkOrder::Alphabetical) {
        switch (ReadPlaced(dog, settings, options, meter, records)) {
        case PlacedWalk::Walked:
            return true;
        case PlacedWalk::Stopped:
            return false;
        case PlacedWalk::Unplaced:
            records.clear();
            break;
        }
    }
    return WalkAnimals(
        dog, options,
        [&](TDog& animal) {
            records.push_back(BuildAlfirinAnimalText(animal, settings));
            return true;
        },
        meter);
}
