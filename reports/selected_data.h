// The report formatter's block of one animal: its selected data items
// (report_data_items.h), wrapped into lines no wider than the report's, in a
// fixed order: the main line (name, sex, registrations, dates, description,
// identifiers, inbreeding), the titles, the clearances, the breeder, the
// owner and the notes. Uncompressed, each group after the main line starts a
// line of its own and each note is a line "  " + note; compressed, all of it
// runs on in one wrapped block.
#pragma once

#include "model/dog.h"
#include "reports/report_target.h"

#include <cstdint>

// The animal's items by `animalMask`; with kItemParents, then those of its
// recorded sire and dam by `parentMask`, each after " Sire: " or "  Dam: ";
// then a blank line. Lines start with `indent` blanks (0 to 255). A failure
// other than a failed write ends the block where it happened.
void WriteSelectedData(TDog& animal, ReportTarget& target, uint32_t animalMask, uint32_t parentMask, int32_t indent);
