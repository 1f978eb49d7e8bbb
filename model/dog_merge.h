// Bringing the data of one animal into another's record, field by field: a
// field empty in the stored animal takes the incoming value, a field that
// agrees stays, and a field whose two values disagree keeps the stored value
// and raises its bit in the conflict mask. Foreign-title countries, comment
// lines and notations are merged as sets; reliability takes the better code.
#pragma once

#include "model/calendar_date.h"
#include "model/pub_date.h"

#include <cstdint>
#include <string>
#include <string_view>

class TDog;

// Conflict mask bits, one per field.
enum ConflictBit : uint32_t {
    kConflictName = 0x1,
    kConflictAKC = 0x2,
    kConflictSex = 0x4,
    kConflictBirthDate = 0x8,
    kConflictOtherReg = 0x10,
    kConflictOtherBody = 0x20,
    kConflictSire = 0x40,
    kConflictDam = 0x80,
    kConflictStudBook = 0x100,
    kConflictTitles = 0x200,
    kConflictICountry = 0x400,
    kConflictRegNumber = 0x800,
    kConflictDescription = 0x1000,
    kConflictMicroChip = 0x2000,
    kConflictDNAIdent = 0x4000,
    kConflictPhotoName = 0x8000,
    kConflictBreeder = 0x10000,
    kConflictOwner = 0x20000,
    kConflictDeathDate = 0x40000,
    kConflictCauseDeath = 0x80000,
    kConflictClearance = 0x100000,
    kConflictCountries = 0x200000,
    kConflictComments = 0x400000,
    kConflictNotations = 0x800000,
};

// Merges `incoming` into `stored` and returns the conflict mask. Names whose
// keys are equal under the stored animal's data set are no conflict.
// `incoming` loses the countries, comment lines and notations that were
// moved into `stored` or found there. Nothing is stored. `changed`, when
// given, tells whether any byte of the stored record changed.
uint32_t UpdateRec(TDog& stored, TDog& incoming, bool* changed = nullptr);

// Each gives 0 or `bit`. Incoming equal or "none": 0; stored "none": takes
// the incoming value; otherwise the bit.
uint32_t UpdateVal(int32_t& stored, int32_t incoming, uint32_t bit);
// A blank is "none".
uint32_t UpdateChar(char& stored, char incoming, uint32_t bit);
// Equal when the two agree trimmed and in upper case; empty is "none"; a
// taken value is cut to `maxLength`.
uint32_t UpdateStrg(std::string& stored, size_t maxLength, std::string_view incoming, uint32_t bit);
// -1 is "none".
uint32_t UpdateLDateStr(STDate& stored, STDate incoming, uint32_t bit);
// 0 is "none", and a stored date held without a value (1) takes the
// incoming one; an incoming 1 changes nothing; a stored year alone takes a
// month of the same year.
uint32_t UpdateSDateStr(PubDate& stored, PubDate incoming, uint32_t bit);
