#include "exchange/data_set_walk.h"

#include "exchange/exchange_progress.h"
#include "model/data_set_read_lock.h"
#include "model/dog.h"

#include <string>

bool WalkAnimals(Breed_File& file, WalkOrder order, TDog& dog, ExchangeProgress& progress,
                 const std::function<void(TDog&)>& visit)
{
    const int32_t last = file.GetNumberOfIDs();
    ReadLockStretches stretches(file);
    if (order == WalkOrder::DatabaseOrder) {
        for (int32_t identifier = 1; identifier <= last; ++identifier) {
            if (dog.RecallData(identifier))
                visit(dog);
            stretches.Step();
            if (!progress.SetPosition1(identifier))
                return false;
        }
        return true;
    }
    // Each animal by the identifier the walk finds with its name: a recall by
    // name would read a name that begins with "#" as an identifier. No more
    // steps than the index has names, so a damaged index cannot send the walk
    // round for ever.
    const int32_t names = file.GetNumberOfNames();
    int32_t visited = 0;
    int32_t identifier = 0;
    for (std::string name = file.GetCompleteName(0, "", identifier); !name.empty() && visited < names;
         name = file.GetCompleteName(2, name, identifier)) {
        if (dog.RecallData(identifier))
            visit(dog);
        stretches.Step();
        if (!progress.SetPosition1(++visited))
            return false;
    }
    return true;
}
