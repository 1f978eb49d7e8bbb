// The record of one synthetic animal beyond its pedigree: registration
// numbers, titles won over the years, foreign countries, breeder and owner,
// clearances, comments, notations and the other identifiers.
#pragma once

#include "tools/generator_random.h"

#include <cstdint>
#include <map>
#include <string>

class Breed_File;
class TDog;

struct Kennel {
    std::string prefix;
    bool possessive = false; // "Tavoren's Blue Star" or "Tavoren Blue Star"
    std::string breeder;
    std::string town;
};

// Title numbers of the data set by abbreviation.
using TitleNumbers = std::map<std::string, int32_t>;
TitleNumbers ReadTitleNumbers(const Breed_File& file);

// Fills the details of `dog`, whose name, sex, parents and birth date are set.
void FillSyntheticDetails(TDog& dog, const Kennel& kennel, const TitleNumbers& titles, GeneratorRandom& random);
