// Names for synthetic breed data sets: kennel prefixes, registered names,
// people, places and the other texts an animal record holds.
#pragma once

#include "tools/generator_random.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t kKennelsPerSeed = 4096;

// An invented word of syllables, one for each seed and kennel (below
// kKennelsPerSeed): prefixes of different seeds or kennels never agree, in
// any letter case, and all end in a vowel, so "Tavoren's" is never another
// prefix.
std::string KennelPrefix(uint32_t seed, uint32_t kennel);

// "<prefix>'s <word> <word>" or "<prefix> <word> <word>"; at most 40 characters.
std::string RegisteredName(const std::string& prefix, bool possessive, GeneratorRandom& random);

// " II", " III", ... for the n-th animal (n >= 2) that drew the same name.
std::string RepeatSuffix(int32_t n);

std::string PersonName(GeneratorRandom& random);

struct SyntheticTexts {
    std::vector<std::string> towns;
    std::vector<std::string> countries; // of foreign titles and imports
    std::vector<std::string> colours;   // descriptions
    std::vector<std::string> causesOfDeath;
    std::vector<std::string> comments;
    std::vector<std::string> notations;
    // By medical heading: the results that appear under it.
    std::vector<std::vector<std::string>> clearances;
};
const SyntheticTexts& Texts();
