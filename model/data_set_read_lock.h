// The data set's read lock over a run of reads, so that the engine does not
// lock and unlock for every call. A caller that holds the data set's lock
// already reads under it: taking the read lock would give a write lock up.
#pragma once

#include "model/breed_file.h"

#include <chrono>
#include <functional>

class DataSetReadLock {
public:
    explicit DataSetReadLock(Breed_File& file) : file_(file) {}
    ~DataSetReadLock() { Release(); }
    DataSetReadLock(const DataSetReadLock&) = delete;
    DataSetReadLock& operator=(const DataSetReadLock&) = delete;

    // True when the reads may go on under a lock: taken now, or the
    // caller's. False when it could not be had (the user was told).
    bool Take();
    void Release();

private:
    Breed_File& file_;
    bool locked_ = false;
};

// The read lock over stretches of a long read-only pass (a report over many
// animals): held for a while, then left free long enough for another
// workstation, which tries for its lock every 64 ms, to store.
class ReadLockStretches {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Clock = std::function<TimePoint()>;

    static constexpr std::chrono::milliseconds kHeld{200};
    static constexpr std::chrono::milliseconds kFree{70};

    // Takes the lock for the first stretch. Tests pass a clock of their own.
    explicit ReadLockStretches(Breed_File& file, Clock clock = {});

    // Between two reads of the pass. After a lock that could not be had the
    // pass goes on without stretches.
    void Step();
    // Lets the lock go at once, before the user is asked anything; a later
    // Step takes it again once it has been free for a while.
    void Release();

private:
    Clock clock_;
    DataSetReadLock lock_;
    bool held_ = false;
    bool failed_ = false;
    TimePoint since_;
};
