// Locks for a walk that reads one data set and writes another.
#pragma once

#include "model/animal_walk.h"
#include "model/breed_file.h"

// The read lock of the data set read from and the write lock of the one
// written to, held over a stretch of animals, so that the engine takes no
// lock of its own at every call. A stretch is short, and ends before the
// user is asked anything: other workstations never wait long for the source.
class StretchLocks final : public WalkLocking {
public:
    static constexpr int kStretch = 256;

    StretchLocks(Breed_File& source, Breed_File& copy) : source_(source), copy_(copy) {}
    ~StretchLocks() { Release(); }
    StretchLocks(const StretchLocks&) = delete;
    StretchLocks& operator=(const StretchLocks&) = delete;

    // Before each animal; false when a lock could not be had (the user was told).
    bool Hold() override
    {
        if (held_ > 0)
            return true;
        if (!source_.ReadLock())
            return false;
        if (!copy_.Lock()) {
            source_.Unlock();
            return false;
        }
        held_ = kStretch;
        return true;
    }
    // After each animal.
    void Next() override
    {
        if (held_ > 0 && --held_ == 0)
            Unlock();
    }
    void Release()
    {
        if (held_ > 0)
            Unlock();
        held_ = 0;
    }

private:
    void Unlock()
    {
        copy_.Unlock();
        source_.Unlock();
    }

    Breed_File& source_;
    Breed_File& copy_;
    int held_ = 0;
};
