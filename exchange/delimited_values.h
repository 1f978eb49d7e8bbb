// The value a delimited file's column holds for one animal. Dates are
// written by the masks of the column's name; publication and title dates
// held without a date give an empty value, as no date does.
#pragma once

#include "exchange/delimited_headers.h"

#include <string>
#include <vector>

class TDog;

// One line's animal with its sire and dam. A parent that is not known (no
// parent, or one whose record is gone) has empty values, except that its
// registering body is the data set's kennel club.
struct DelimitedAnimals {
    TDog& animal;
    TDog& sire;
    TDog& dam;
    bool sireKnown = false;
    bool damKnown = false;
};

// Appends the value of `column`; a column whose name matched nothing gets an
// empty value, so that the later values stay under their names.
void AppendFieldValue(DelimitedColumn column, DelimitedAnimals& animals, const HeaderMasks& masks,
                      std::vector<std::string>& values);
