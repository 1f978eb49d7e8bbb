// The data set's lock over a run of engine calls, so that the engine does
// not lock and unlock for every call. A caller that holds the data set's
// write lock already works under it: taking a read lock would give it up.
#pragma once

#include "model/breed_file.h"

#include <chrono>
#include <functional>

// A run that only reads takes the read lock; one that stores, the write lock.
enum class LockKind { Read, Write };

class DataSetLock {
public:
    explicit DataSetLock(Breed_File& file, LockKind kind = LockKind::Read) : file_(file), kind_(kind) {}
    ~DataSetLock() { Release(); }
    DataSetLock(const DataSetLock&) = delete;
    DataSetLock& operator=(const DataSetLock&) = delete;

    // True when the run may go on under a lock: taken now, or the caller's.
    // False when it could not be had (the user was told).
    bool Take();
    void Release();

private:
    Breed_File& file_;
    LockKind kind_;
    bool locked_ = false;
};

// The lock over stretches of a long pass (a report over many animals, a
// maintenance job that stores them): held for a while, then left free long
// enough for another workstation, which tries for its lock every 64 ms, to
// store.
class LockStretches {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Clock = std::function<TimePoint()>;

    static constexpr std::chrono::milliseconds kHeld{200};
    static constexpr std::chrono::milliseconds kFree{70};

    // Takes the lock for the first stretch. Tests pass a clock of their own.
    explicit LockStretches(Breed_File& file, LockKind kind = LockKind::Read, Clock clock = {});

    // Between two steps of the pass. After a lock that could not be had the
    // pass goes on without stretches.
    void Step();
    // Lets the lock go at once, before the user is asked anything; a later
    // Step takes it again once it has been free for a while.
    void Release();

private:
    Clock clock_;
    DataSetLock lock_;
    bool held_ = false;
    bool failed_ = false;
    TimePoint since_;
};
