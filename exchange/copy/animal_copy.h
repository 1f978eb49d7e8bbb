// Copying every animal of one data set into another by name: each source
// animal in the order of its identifier, its parents first as records of
// their names and their own sexes, so the copy holds every named animal
// with new identifiers in the order of first storage, with its aliases,
// fields and links. The file copy of a data set and the viewer copy both
// fill their new data set this way.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Breed_File;

struct AnimalCopyHooks {
    // After each identifier; false stops the copy (Cancel).
    std::function<bool(int32_t identifier)> progress = {};
};

enum class AnimalCopyEnd {
    Done,
    Cancelled,
    Failed, // the engine told the user why
};

// Copies the animals of identifiers 1 to the last one handed out in `source`
// into `copy`. A link that leads to no animal in the source leads to none in
// the copy either. Left out, each with a line in `report`: a sire or dam link
// to an animal of the other sex, and an animal whose merge into the animal
// of its name in the copy conflicts in more than its parent links ("Record
// error"). When anything was left out, `report` ends with "The data set was
// copied with N animals incomplete."; otherwise it stays empty.
AnimalCopyEnd CopyAnimalsByName(Breed_File& source, Breed_File& copy, const AnimalCopyHooks& hooks,
                                std::vector<std::string>& report);
