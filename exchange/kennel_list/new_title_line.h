// One line of the kennel club's list of newly awarded titles read into the
// incoming records: the title, the animal with its sire and dam, its owners
// and breeder. Fields are separated by ',' with '"' as quote.
//
//   1 title's full name   4 name with titles   5 sex   6 registration ("*"
//   none)   7 birth dd-nnn-yy   9 description   10 stud-book date dd-nnn-yy
//   11 sire with titles   13 sire's registration   14 sire's stud-book date
//   15-18 the same of the dam   19-21 owners   22-24 town, state, postal code
//   25 breeder; fields 2, 3, 8, 12, 16 and 26 are not read
#pragma once

#include "exchange/kennel_list/kennel_list_records.h"

#include <string>
#include <string_view>

class BreedSettings;

// The breed's title (1 to 63) whose full name is `titleName`, letter case
// and surrounding blanks aside; when none is and the breed ignores title
// repetitions, the title named by it without its trailing number ("CD 2",
// "CD2"). 0 for none; an empty name names none.
int32_t FindNewTitle(std::string_view titleName, const BreedSettings& settings);

// Clears the records, then fills them from a line that is not empty. The
// animal gets reliability 0 and, when the line's title is one of the
// breed's, the dialog's date as the date of that title.
void ReadNewTitleLine(std::string line, const KennelListChoices& choices, IncomingRecords& records);
