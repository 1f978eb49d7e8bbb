// Pedigree positions: ancestors numbered in heap order, 0 the animal and
// 2p+1 and 2p+2 the sire and dam of position p (TDog.FindAncestors).
#pragma once

#include <cstdint>
#include <vector>

class Breed_File;

// floor(log2(position + 1)): 0 for 0, 1 for 1 and 2, 2 for 3 to 6; -1 for a
// negative position.
int32_t GenerationAtPos(int32_t position);

// A child of a parent, with the record the parent index gave for it.
struct Offspring {
    int32_t identifier;
    int32_t record;
};

// Every animal stored with `parent` as its sire or dam: those of the sire
// index first, each in the order first stored, and an animal that has it as
// both only once. None for an identifier of 0 or less.
std::vector<Offspring> OffspringOf(Breed_File& file, int32_t parent);

// `ancestor` is met walking up the stored sire and dam links from `animal`.
// Each animal is visited once, so a loop in the links ends the walk; the
// descendants of either are never walked.
bool IsAncestorOf(Breed_File& file, int32_t ancestor, int32_t animal);
