// An animal's sire and dam read from its stored record alone: the record is
// read only up to the parent links, nothing is unpacked. The pedigree list
// and the coefficient of inbreeding walk ancestors through it.
#pragma once

#include "model/breed_file.h"

#include <cstdint>

struct ParentLinks {
    int32_t sire = 0;
    int32_t dam = 0;
};

enum class ParentRead {
    Loaded,       // the animal is stored; 0 is an unknown parent
    NoSuchAnimal, // no stored animal has the identifier (0 and below included)
    Failed,       // the data set could not be read, or its record is damaged
};

// `links` is set only when the animal is stored. An engine failure has gone
// to the data set's HardError, which shows it.
ParentRead ReadParentLinks(Breed_File& file, int32_t identifier, ParentLinks& links);
