/*
 * Walks the animals and puts name, sex and registration back through their setters, storing each
 * animal again and counting those that came out different.
 */
#include "model/defaults_reapply.h"

#include "model/dog.h"

int32_t ReapplyDefaults(Breed_File& file, TextCase nameCase, const WalkProgress& progress)
{
    TDog animal(file);
    int32_t changed = 0;
    WalkAnimals(
        animal, {.lock = WalkLock::WriteStretches},
        [&](TDog& found) {
            // Copies are taken before the setters overwrite the fields, for the comparison below.
            const std::string name = found.GetName();
            const char sex = found.GetSex();
            const std::string registration = found.GetAKC();
            found.SetName(ApplyTextCase(name, nameCase));
            found.SetSex(sex);
            found.FixAKC(registration);
            if (found.GetName() != name || found.GetSex() != sex || found.GetAKC() != registration)
                ++changed;
            found.StoreData();
            return true;
        },
        progress);
    return changed;
}
