// The report of one conflict between a stored record and an incoming one: a
// heading, then the differing fields as a table in the import report and as
// rows in the import error list. The merge writes these; readers do not.
#pragma once

#include "exchange/import/import_log.h"

#include <cstdint>
#include <string_view>

class TDog;

// "Error: <animal> - data entry", " primary data entry", an empty line, then
// BuildErrorList of the stored and the incoming animal.
void WritePrimaryConflict(ImportLog& log, uint32_t mask, const TDog& storedAnimal, const TDog& incomingAnimal);

// "Error: <animal> - Sire entry" or " - Dam entry", by the sex letter of the
// incoming parent, with the parent line of the error list and an empty line
// (any other letter: "Error: <animal>" alone); then BuildErrorList of the two
// parents.
void WriteParentConflict(ImportLog& log, uint32_t mask, const TDog& incomingParent, const TDog& storedParent,
                         const TDog& storedAnimal);

enum class ParentRole { Sire, Dam };

// A parent link the merge refused: "Error: <animal> - Sire entry" or " - Dam
// entry", the reason, `origin` and the separator in the report; the parent
// line of the error list, with no stored parent.
void WriteParentRefusal(ImportLog& log, ParentRole role, const TDog& storedAnimal, const TDog& incomingParent,
                        std::string_view reason, const ImportOrigin& origin);

// One row for each field that `mask` marks (and a "Name" row when the names
// differ), after the heading row: in the report as a table whose first two
// columns are as wide as their longest text plus five blanks, then a
// separator; in the error list as conflict rows, "Name" left out.
void BuildErrorList(ImportLog& log, uint32_t mask, const TDog& stored, const TDog& incoming);
