// A new pass of every animal through the rules of the current settings: the
// name's letter case, the sex letters of the current sex words, and the form
// of the home registration number.
#pragma once

#include "model/animal_walk.h"
#include "model/text_case.h"

#include <cstdint>

class Breed_File;

// Stores every animal again; the number of animals whose name, sex letter or
// registration number changed.
int32_t ReapplyDefaults(Breed_File& file, TextCase nameCase, const WalkProgress& progress);
