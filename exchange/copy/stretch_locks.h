// Locks for a walk that reads one data set and writes another.
#pragma once

#include "model/animal_walk.h"
#include "model/breed_file.h"
#include "model/data_set_lock.h"

// The read lock of the data set read from and the write lock of the one
// written to, held over the same stretches (LockStretches), so that the
// engine takes no lock of its own at every call, while other workstations
// can store in the source between stretches. A lock that cannot be had
// ends the walk (the user was told).
class StretchLocks final : public WalkLocking {
public:
    StretchLocks(Breed_File& source, Breed_File& copy) : stretches_({{source, LockKind::Read}, {copy, LockKind::Write}})
    {
    }

    bool Hold() override { return stretches_.Step(); }
    void Next() override {}

private:
    LockStretches stretches_;
};
