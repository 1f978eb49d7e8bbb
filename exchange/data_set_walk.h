// A walk over every animal of the open data set, in the order an export
// writes them: along the name index ("Alphabetical") or by identifier from 1
// to the last one handed out ("Database order"). Meter 1 counts the steps
// against the last identifier, so that with deleted animals an
// alphabetical walk ends below its total. The walk holds the data set's read
// lock in stretches (model/data_set_read_lock.h).
#pragma once

#include <functional>

class Breed_File;
class ExchangeProgress;
class TDog;

enum class WalkOrder { Alphabetical = 0, DatabaseOrder = 1 };

// Recalls each animal into `dog` and calls `visit` for every one with a
// name; the progress is told after each step. False when it said stop.
bool WalkAnimals(Breed_File& file, WalkOrder order, TDog& dog, ExchangeProgress& progress,
                 const std::function<void(TDog&)>& visit);
