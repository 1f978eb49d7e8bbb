// The conflict table shown before a replacement is accepted: one row per bit
// of the conflict mask (one per differing entry for titles, clearances and
// breeder and owner lines) in a fixed order, each row saying whether its
// difference always refuses the replacement. Texts are Windows-1252 bytes.
#pragma once

#include "model/dog_merge.h"

#include <cstdint>
#include <string>
#include <vector>

class TDog;

struct ConflictRow {
    std::string item;
    std::string deleted;     // the value of the animal to delete
    std::string replacement; // the value of the replacement
    bool serious = false;

    bool operator==(const ConflictRow&) const = default;
};

// Differences that no user may ignore: registration, sex, birth, stud-book
// publication, dual registration and parents.
inline constexpr uint32_t kSeriousConflicts = kConflictAKC | kConflictSex | kConflictBirthDate | kConflictOtherReg |
                                              kConflictOtherBody | kConflictSire | kConflictDam | kConflictStudBook;

// "Item", "Record to be Deleted", "Replacement Record".
ConflictRow ConflictHeading();

// `replacement` is the record UpdateRec merged `deleted` into and `mask` what
// it returned. Parents are named through `deleted`'s data set.
std::vector<ConflictRow> ConflictRows(const TDog& deleted, const TDog& replacement, uint32_t mask);
