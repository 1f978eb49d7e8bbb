// The notes of an annotated pedigree: the boxes are numbered by position,
// and each animal with notes is listed once under every number it holds.
#pragma once

#include "model/dog.h"
#include "reports/pedigree_chart.h"

#include <cstdint>
#include <string>
#include <vector>

struct AnnotatedAnimal {
    int32_t permID = 0;
    std::vector<int32_t> positions{};
};

// Each animal of the entries once, in the order of its first entry, with
// the positions of all its entries; entries of PermID 0 are passed over.
std::vector<AnnotatedAnimal> GroupAnnotations(const std::vector<AnnotationEntry>& entries);

// "(p) " for each position, then the titled name.
std::string AnnotationHeading(const AnnotatedAnimal& animal, const std::string& titledName);

// The animal's notations 1 to 30 that are not empty.
std::vector<std::string> AnimalNotes(const TDog& animal);
int32_t NotationCount(const TDog& animal);
