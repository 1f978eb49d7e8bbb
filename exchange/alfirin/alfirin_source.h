// The first step of the Alfirin export: every animal with a name read into
// memory, in the order the export writes them.
#pragma once

#include "exchange/alfirin/alfirin_data.h"

#include <vector>

class Breed_File;
class ExchangeProgress;

// Alphabetical: along the name index. Database order: by identifier from 1
// to the last one handed out. False when the user stopped it.
bool ReadAlfirinSource(Breed_File& file, const AlfirinSettings& settings, ExchangeProgress& progress,
                       std::vector<AlfirinData>& records);
