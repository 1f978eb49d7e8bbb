// The value a delimited file's column holds for one animal. Dates are
// written by the masks of the column's name; publication and title dates
// held without a date give an empty value, as no date does.
#pragma once

#include "exchange/delimited/delimited_headers.h"

#include <array>
#include <string>
#include <vector>

class TDog;

// A parent's columns come in the same order for the sire and the dam:
// identifier, name, titled name, registering body, registration number and
// the three publication dates.
constexpr int kParentColumns = 8;
using ParentValues = std::array<std::string, kParentColumns>;

// The place of a sire's or dam's column among a parent's columns; -1 for
// the other columns.
int ParentColumn(DelimitedField field);

// The values of a parent's columns whose bits (1 << place) are in `used`.
// A parent that is not known (none, or its record is gone) has empty
// values, except that its registering body is the data set's kennel club.
ParentValues ParentColumnValues(TDog& parent, bool known, unsigned used, const HeaderMasks& masks);

// One line's animal with the values of its sire's and dam's columns. The
// animal's title lists are made (TDog::TitleRules has run since its recall).
struct DelimitedAnimals {
    TDog& animal;
    const ParentValues& sire;
    const ParentValues& dam;
};

// Appends the value of `column`; a column whose name matched nothing gets an
// empty value, so that the later values stay under their names.
void AppendFieldValue(DelimitedColumn column, DelimitedAnimals& animals, const HeaderMasks& masks,
                      std::vector<std::string>& values);
