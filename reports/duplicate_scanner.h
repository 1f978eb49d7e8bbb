// A duplicate search over the whole data set: one walk of the identifiers,
// each animal's key looked up among the keys met before. The first animal
// found with a key stands for it; each later animal with that key is paired
// with it as soon as it is reached.
#pragma once

#include "model/animal_walk.h"
#include "reports/duplicate_keys.h"

#include <cstdint>
#include <functional>
#include <string_view>

class Breed_File;

enum class PairAnswer {
    Next,           // go on
    SecondTakesKey, // go on; the first animal is gone (replaced by the second)
    Stop,           // end the search at once
};

// Shows the pair (first, second); it may change the data set.
using DuplicatePairHandler = std::function<PairAnswer(int32_t first, int32_t second)>;

// Runs `search` with the ignore text of the registration searches; the
// number of pairs handed to `pair`.
int32_t ScanDuplicates(Breed_File& file, DuplicateSearch search, std::string_view ignore,
                       const DuplicatePairHandler& pair, const WalkProgress& progress);
