// The walk every data maintenance operation makes over a whole data set:
// the identifiers from 1 to the last one handed out, each recalled once into
// one reused animal; identifiers that no longer load are passed over. The
// walk holds the data set's read lock in stretches (data_set_read_lock.h).
#pragma once

#include <cstdint>
#include <functional>

class TDog;

// Hears each identifier once it is done; false asks to stop there (Cancel).
using WalkProgress = std::function<bool(int32_t identifier)>;

class ReadLockStretches;

// `visit` sees each animal that loads; false from it stops the walk at once,
// before the identifier is reported. True when the walk reached the last
// identifier.
bool WalkAnimals(TDog& animal, const std::function<bool(TDog&)>& visit, const WalkProgress& progress);
// The same under the caller's stretches, which a visit releases before it
// asks the user anything.
bool WalkAnimals(TDog& animal, ReadLockStretches& stretches, const std::function<bool(TDog&)>& visit,
                 const WalkProgress& progress);
