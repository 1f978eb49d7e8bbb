// What the animal name dialog returns for an animal of the data set: its
// name and identifier with those of its recorded sire and dam.
#pragma once

#include "model/dog.h"
#include "reports/animal_name_results.h"

namespace reports_test {

inline AnimalNameResults FoundSubject(Breed_File& file, int32_t identifier)
{
    TDog dog(file);
    dog.RecallData(identifier);
    AnimalNameResults results{dog.GetName(), dog.GetPermID()};
    TDog parent(file);
    if (parent.RecallData(dog.GetSire()))
        results.SireName = parent.GetName();
    results.SirePermID = dog.GetSire();
    if (parent.RecallData(dog.GetDam()))
        results.DamName = parent.GetName();
    results.DamPermID = dog.GetDam();
    return results;
}

} // namespace reports_test
