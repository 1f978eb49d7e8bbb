#include "exchange/alfirin/alfirin_source.h"

#include "exchange/data_set_walk.h"
#include "exchange/exchange_progress.h"
#include "model/dog.h"

bool ReadAlfirinSource(Breed_File& file, const AlfirinSettings& settings, ExchangeProgress& progress,
                       std::vector<AlfirinData>& records)
{
    progress.ShowMeter1("Read Data Set Progress", file.GetNumberOfIDs());
    TDog dog(file);
    const WalkOrder order =
        settings.sortType == AlfirinSort::DatabaseOrder ? WalkOrder::DatabaseOrder : WalkOrder::Alphabetical;
    return WalkAnimals(file, order, dog, progress,
                       [&](TDog& animal) { records.push_back(BuildAlfirinAnimalText(animal, settings)); });
}
