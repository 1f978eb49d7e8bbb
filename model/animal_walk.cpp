#include "model/animal_walk.h"

#include "model/data_set_read_lock.h"
#include "model/dog.h"

bool WalkAnimals(TDog& animal, ReadLockStretches& stretches, const std::function<bool(TDog&)>& visit,
                 const WalkProgress& progress)
{
    // Animals added meanwhile are not walked.
    const int32_t last = animal.DataSet().GetNumberOfIDs();
    for (int32_t identifier = 1; identifier <= last; ++identifier) {
        if (animal.RecallData(identifier) && !visit(animal))
            return false;
        stretches.Step();
        if (!progress(identifier))
            return false;
    }
    return true;
}

bool WalkAnimals(TDog& animal, const std::function<bool(TDog&)>& visit, const WalkProgress& progress)
{
    ReadLockStretches stretches(animal.DataSet());
    return WalkAnimals(animal, stretches, visit, progress);
}
