// The subject of a pedigree or of a report about one animal, as the animal
// name dialog returns it: names and identifiers of the subject and of its
// sire and dam, recorded or typed by the user.
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t kTypedSubject = -1; // a subject name not in the data set
constexpr int32_t kTypedSire = -2;    // a typed sire not in the data set
constexpr int32_t kTypedDam = -3;     // a typed dam not in the data set

struct AnimalNameResults {
    std::string AnimalName{}; // "*" comes as 32 underscores
    int32_t AnimalPermID = 0; // kTypedSubject, or 0 when no name was given
    std::string SireName{};
    int32_t SirePermID = 0; // kTypedSire, or 0 for none
    std::string DamName{};
    int32_t DamPermID = 0; // kTypedDam, or 0 for none
};
