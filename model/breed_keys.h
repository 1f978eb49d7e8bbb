// The six indexes of a breed data set and the key each record gives them:
//
//   key  record  built from                     length  duplicates
//   1    name    the name's key string          39      no
//   2    name    its animal's identifier        5       yes
//   3    animal  the name's key string          39      no
//   4    animal  the sire's identifier          5       yes
//   5    animal  the dam's identifier           5       yes
//   6    animal  its own identifier             5       no
//
// The header record has no keys. A name key follows the index version of the
// data set the record belongs to (name_keys.h).
#pragma once

#include "engine/fileblock.h"

#include <cstdint>
#include <string>

constexpr int kBreedIndexes = 6;
enum BreedIndex : int {
    NameRecordNameIndex = 1,
    NameRecordAnimalIndex = 2,
    AnimalNameIndex = 3,
    SireIndex = 4,
    DamIndex = 5,
    AnimalIdentifierIndex = 6,
};

void InitIsamIndDescr(IsamIndDescr& description);

// The key of `index` for the record; empty for any other pairing of kind and index.
std::string BuildBreedKey(const uint8_t* record, int index, int32_t indexVersion);
