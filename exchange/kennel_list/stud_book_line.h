// One line of the kennel club's stud book read into the incoming records:
// the registered animal with its sire and dam. Fields are separated by '|';
// a field that begins with '"' runs to the next '"' before a '|'.
//
//   1 name with titles   2 sex   3 registration ("*" none)   4 birth mm-dd-yy
//   5 description   6 owner "/" breeder   7 sire with titles   8 sire's
//   registration   9 sire's stud-book date mm-yy   10-12 the same of the dam
//   13-15 countries of origin of the animal, the sire, the dam
#pragma once

#include "exchange/kennel_list/kennel_list_records.h"

#include <string>

// Clears the records, then fills them from a line that is not empty. The
// animal gets the dialog's publication date and reliability 0.
void ReadStudBookLine(std::string line, const KennelListChoices& choices, IncomingRecords& records);
