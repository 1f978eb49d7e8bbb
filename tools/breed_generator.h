// A deterministic generator of synthetic breed data sets, for tests,
// benchmarks and anyone who needs a data set of some size. Given a size and
// a seed it writes animals through TDog: kennel-prefixed names, litters of
// one to nine sharing a birth date, popular sires, generations planned by
// PlanGenerations, titles with dates, foreign countries, clearances,
// aliases, comments and notations; founders have no parents, and a few
// later animals lack their sire or their dam.
//
// Added to a data set that holds animals already, it works as one more
// workstation would, through the data set's own locks, and takes some of
// the founders' parents from the animals already there. The seed picks the
// kennel prefixes, so runs with different seeds never make the same name.
#pragma once

#include "tools/generation_plan.h"

#include <cstdint>
#include <string>
#include <vector>

class Breed_File;

struct GeneratorOptions {
    int32_t animals = 0;
    uint32_t seed = 0;
    int32_t generations = 15;
};

struct GeneratorResult {
    GenerationPlan plan;
    // The animals added, generation by generation.
    std::vector<int32_t> identifiers;
    // Empty on success.
    std::string error;
};

// Adds the animals to an open data set.
GeneratorResult GenerateAnimals(Breed_File& file, const GeneratorOptions& options);

// Opens the data set `base` (its path without extension), or creates it with
// the synthetic breed's settings, adds the animals and closes it.
GeneratorResult GenerateBreedDataSet(const std::string& base, const GeneratorOptions& options);
