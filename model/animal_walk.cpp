#include "model/animal_walk.h"

#include "model/dog.h"

bool WalkAnimals(TDog& animal, const std::function<bool(TDog&)>& visit, const WalkProgress& progress)
{
    // Animals added meanwhile are not walked.
    const int32_t last = animal.DataSet().GetNumberOfIDs();
    for (int32_t identifier = 1; identifier <= last; ++identifier) {
        if (animal.RecallData(identifier) && !visit(animal))
            return false;
        if (!progress(identifier))
            return false;
    }
    return true;
}
