// How many animals of each sex a synthetic breed has in each generation.
// Generation 0 are the founders; the breed grows by about an eighth with
// every generation. Every generation holds a dog and a bitch at least, so
// each can breed the next.
#pragma once

#include <cstdint>
#include <vector>

struct GenerationPlan {
    std::vector<int32_t> animals; // by generation
    std::vector<int32_t> males;   // of them; the rest are females
};

// `generations` are fewer when there are too few animals: two per
// generation at least, and one generation for a single animal.
GenerationPlan PlanGenerations(int32_t animals, int32_t generations);
