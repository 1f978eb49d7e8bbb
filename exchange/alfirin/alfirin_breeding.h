// The breeding records of the Alfirin set (".brw") and their index (".bxw").
// An animal with both parents known belongs to one litter: its sire, its dam
// and its birth date. The file holds first one line per parent with the keys
// of that parent's litters, then one line per litter with its offspring.
#pragma once

#include "exchange/alfirin/alfirin_data.h"

#include <string>
#include <string_view>
#include <vector>

class ExchangeProgress;

// Sire, "x", dam, "b", the birth date's day number in upper-case hexadecimal
// of at least 5 digits; an unknown date gives FFFFFFFF.
std::string LitterKey(int32_t sire, int32_t dam, STDate birthDate);

// Parent lines: parent|keys, a parent's keys in descending order. Litter
// lines: key|sire|dam|offspring, the offspring in export order. False when
// the user stopped it; a failed write raises.
bool WriteAlfirinBreedingRecords(const std::vector<AlfirinData>& records, const std::string& breedingPath,
                                 const std::string& breedingIndexPath, std::string_view lineEnd,
                                 ExchangeProgress& progress);
