// The walk over every animal of a data set, which the data maintenance, the
// reports, the exports and the copies all make: by identifier from 1 to the
// last one handed out ("Database order"), or along the name index
// ("Alphabetical"). Identifiers that no longer load are passed over; animals
// stored meanwhile are not walked. The walk tells its progress after each
// step and stops when told, and holds the data set's lock as its caller
// chooses.
#pragma once

#include "model/data_set_lock.h"

#include <cstdint>
#include <functional>
#include <optional>

class Breed_File;
class TDog;

// The values are those of the order's radio groups.
enum class WalkOrder { Alphabetical = 0, DatabaseOrder = 1 };

// How the walk holds the data set's lock.
enum class WalkLock {
    // None of its own: each engine call takes and drops the lock, so other
    // workstations may store between any two reads.
    PerRecord,
    // From the first step to the last; when it cannot be had the walk ends
    // before its first step.
    WholeWalk,
    // The read lock in stretches, left free between them long enough for
    // other workstations to store (LockStretches).
    Stretches,
    // The write lock in stretches, for a walk that stores what it visits.
    WriteStretches,
};

// Locks of the caller's own, held around each step: a copy holds its source
// and its target together.
class WalkLocking {
public:
    virtual ~WalkLocking() = default;
    // Before each step; false ends the walk there (the user was told why).
    virtual bool Hold() = 0;
    // After each step that went on.
    virtual void Next() = 0;
};

// The lock in stretches (LockStretches), for a walk whose visits let it go
// before they ask the user anything.
class WalkStretches final : public WalkLocking {
public:
    explicit WalkStretches(Breed_File& file, LockKind kind = LockKind::Read);
    bool Hold() override;
    void Next() override {}
    void Release() { stretches_.Release(); }

private:
    LockStretches stretches_;
};

struct WalkOptions {
    WalkOrder order = WalkOrder::DatabaseOrder;
    WalkLock lock = WalkLock::PerRecord;
    // When set, held instead of `lock`.
    WalkLocking* ownLocks = nullptr;
    // In database order, the last identifier walked when the caller read it
    // already (to size its tables): otherwise the last one handed out when
    // the walk begins.
    std::optional<int32_t> last = std::nullopt;
};

// Hears each step once it is done: the identifier in database order, the
// number of names walked so far in alphabetical order (so that with deleted
// animals a meter whose total is the last identifier ends below it). False
// asks to stop there (Cancel).
using WalkProgress = std::function<bool(int32_t step)>;

// Hands `visit` each identifier, loaded or not: in alphabetical order the
// one stored with each name. False from `visit` stops the walk at once,
// before the step is reported. `progress` may be empty. True when the walk
// reached its end.
bool WalkIdentifiers(Breed_File& file, const WalkOptions& options, const std::function<bool(int32_t)>& visit,
                     const WalkProgress& progress);

// Recalls each animal into `animal`, and hands `visit` each one that loads,
// as WalkIdentifiers does; in alphabetical order the record each name leads
// to is read as it stands, without a look-up by its identifier.
bool WalkAnimals(TDog& animal, const WalkOptions& options, const std::function<bool(TDog&)>& visit,
                 const WalkProgress& progress);

enum class PlacedWalk { Walked, Stopped, Unplaced };

// Alphabetical order for a caller that can hold what it makes of each
// animal until the end: the records are read in database order, since
// reading them in name order reads at random through the whole data file
// and costs twice the walk. The name index alone is walked first, for the
// place along it of each record it leads to; then each animal that loads,
// in database order, is handed to `visit` with its place (0 for the first
// name; a record that no longer loads leaves its place empty). Unplaced as
// soon as an animal has no place, having been stored or moved between the
// two walks, or being missing from the name index: the caller then walks
// along the name index (WalkAnimals). Progress is told by the animals
// visited so far, and at the end by the names walked, where the walk along
// the names ends.
PlacedWalk WalkAnimalsPlaced(TDog& animal, const WalkOptions& options,
                             const std::function<bool(TDog&, int32_t place)>& visit, const WalkProgress& progress);

// WalkAnimals for a caller that can hold what it makes: in alphabetical
// order `visit` gets each animal's place (WalkAnimalsPlaced) and, when the
// walk has to go along the names instead, `forget` is called first and the
// walk along the names hands no place; in database order no place either.
bool WalkAnimalsHeld(TDog& animal, const WalkOptions& options,
                     const std::function<bool(TDog&, std::optional<int32_t> place)>& visit,
                     const std::function<void()>& forget, const WalkProgress& progress);
