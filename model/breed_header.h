// The header record of a breed data set, its first record (number 1): the
// identifier counter, the header text "Pedigree Data File - ver. 4.0" with
// the character 26 (30 characters as a string[50]), the index version and
// the format version 4. Layout in breed_record.h.
#pragma once

#include "model/breed_record.h"

#include <cstdint>
#include <string>

constexpr int32_t kBreedFormatVersion = 4;

// The 30 characters of the version 4 header text.
const std::string& BreedHeaderText();

// A header record with the given counter and index version.
void BuildHeaderRecord(RawRecord& record, int32_t counter, int32_t indexVersion);

// A header record of version 4: kind 0 and exactly the header text.
bool IsBreedHeader(const uint8_t* record, int32_t length);
