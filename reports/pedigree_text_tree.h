// The pedigree as a text tree, the pedigree window's text copy: one line per
// position down to the chosen generation, sire's side above the animal and
// dam's side below, each ancestor after a connector whose column shows its
// generation. The mirrored form writes each name before its connector
// reversed and aligns the lines on the right.
#pragma once

#include "model/breed_file.h"
#include "reports/animal_name_results.h"

#include <cstdint>
#include <string>

// The lines joined by "\n", for `generations` 3 to 10 beyond the subject
// (others are taken as the nearest of 0 and 10). The subject's line, with no
// connector, carries its sex letter and registration number; unknown
// ancestors get their connector alone; typed animals show the typed names.
std::string PedigreeTextTree(Breed_File& file, const AnimalNameResults& subject, int32_t generations, bool mirrored);
