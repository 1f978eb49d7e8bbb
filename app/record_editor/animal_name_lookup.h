// Finding the animal that a titled name stands for, as a report line or a
// pedigree writes it ("Rex CAN/MEX CH"): the titles are stripped, the plain
// name is looked up, and when the name carried the foreign championship the
// look-up is repeated without the word that stood before that title.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TDog;

struct AnimalNameLookup {
    bool found = false;
    std::string plainName; // the name looked up last
};

// At most 200 characters of `titledName` are used. `dog` holds the animal
// when it was found.
AnimalNameLookup FindAnimalByTitledName(TDog& dog, std::string_view titledName);
