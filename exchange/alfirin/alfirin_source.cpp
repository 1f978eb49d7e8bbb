#include "exchange/alfirin/alfirin_source.h"

#include "exchange/exchange_progress.h"
#include "model/animal_walk.h"
#include "model/dog.h"

bool ReadAlfirinSource(Breed_File& file, const AlfirinSettings& settings, ExchangeProgress& progress,
                       std::vector<AlfirinData>& records)
{
    progress.ShowMeter1("Read Data Set Progress", file.GetNumberOfIDs());
    TDog dog(file);
    const WalkOrder order =
        settings.sortType == AlfirinSort::DatabaseOrder ? WalkOrder::DatabaseOrder : WalkOrder::Alphabetical;
    return WalkAnimals(
        dog, {.order = order, .lock = WalkLock::Stretches},
        [&](TDog& animal) {
            records.push_back(BuildAlfirinAnimalText(animal, settings));
            return true;
        },
        [&](int32_t step) { return progress.SetPosition1(step); });
}
