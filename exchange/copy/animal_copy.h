// Copying every animal of one data set into another by name: each source
// animal in the order of its identifier, its parents first as records of
// their names and sexes, so the copy holds every named animal with new
// identifiers in the order of first storage, with its aliases, fields and
// links. The file copy of a data set and the viewer copy both fill their
// new data set this way.
#pragma once

#include <cstdint>
#include <functional>

class Breed_File;

struct AnimalCopyHooks {
    // After each identifier; false stops the copy (Cancel).
    std::function<bool(int32_t identifier)> progress = {};
    // An animal whose merge conflicts in more than its parent links is not stored.
    std::function<void()> recordError = {};
};

enum class AnimalCopyEnd {
    Done,
    Cancelled,
    Failed, // the engine told the user why
};

// Copies the animals of identifiers 1 to the last one handed out in `source`
// into `copy`. A link that leads to no animal in the source leads to none in
// the copy either.
AnimalCopyEnd CopyAnimalsByName(Breed_File& source, Breed_File& copy, const AnimalCopyHooks& hooks);
