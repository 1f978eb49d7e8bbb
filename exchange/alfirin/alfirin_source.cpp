/*
 * Walks the data set in the chosen order with one reused animal object and turns each animal into
 * a record of its own before the walk moves on.
 */
#include "exchange/alfirin/alfirin_source.h"

#include "exchange/exchange_progress.h"
#include "model/animal_walk.h"
#include "model/dog.h"

#include <optional>
#include <utility>

bool ReadAlfirinSource(Breed_File& file, const AlfirinSettings& settings, ExchangeProgress& progress,
                       std::vector<AlfirinData>& records)
{
    progress.ShowMeter1("Read Data Set Progress", file.GetNumberOfIDs());
    TDog dog(file);
    const WalkOptions options{.order = settings.sortType == AlfirinSort::DatabaseOrder ? WalkOrder::DatabaseOrder
                                                                                       : WalkOrder::Alphabetical,
                              .lock = WalkLock::Stretches};
    // The second callback empties the list, dropping what was gathered before it is called. The
    // third passes the meter's answer back to the walk.
    const bool completed = WalkAnimalsHeld(
        dog, options,
        [&](TDog& animal, std::optional<int32_t> place) {
            AlfirinData record = BuildAlfirinAnimalText(animal, settings);
            // Without a place, records are kept in order of arrival.
            if (!place) {
                records.push_back(std::move(record));
                return true;
            }
            const auto at = static_cast<size_t>(*place);
            // Places may arrive out of order. With 3 records held, place 5 grows the list to 6,
            // and places 3 and 4 keep identifier 0 until filled.
            if (at >= records.size())
                records.resize(at + 1);
            records[at] = std::move(record);
            return true;
        },
        [&] { records.clear(); }, [&](int32_t step) { return progress.SetPosition1(step); });
    // The places no animal took (records that no longer load) are closed up.
    std::erase_if(records, [](const AlfirinData& record) { return record.identifier == 0; });
    return completed;
}
