// The data set's lock over a run of engine calls, so that the engine does
// not lock and unlock for every call. A caller that holds the data set's
// write lock already works under it: taking a read lock would give it up.
#pragma once

#include "model/breed_file.h"

#include <chrono>
#include <deque>
#include <functional>
#include <vector>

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
    // The lock was taken here, not held by the caller already.
    bool Owned() const { return locked_; }
    // Other workstations may want the data set meanwhile.
    bool Shared() const { return file_.IsNet(); }

private:
    Breed_File& file_;
    LockKind kind_;
    bool locked_ = false;
};

// One data set of a pass, and the lock the pass takes there.
struct StretchSet {
    Breed_File& file;
    LockKind kind;
};

// The lock over stretches of a long pass (a report over many animals, a
// maintenance job that stores them, a copy): held for a while, then let go
// while the pass waits, long enough for another workstation, which tries
// for its lock every 64 ms, to find it free. A pass that went on meanwhile
// would take the engine's lock for every call, so that the other
// workstation's tries would mostly fail. While one pass runs, another
// workstation thus waits about a stretch at most, well within the three
// seconds it waits for a write lock. A pass that only holds single-user
// data sets makes no pause: nobody else can want them.
class LockStretches {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Clock = std::function<TimePoint()>;
    using Sleep = std::function<void(std::chrono::milliseconds)>;

    static constexpr std::chrono::milliseconds kHeld{500};
    static constexpr std::chrono::milliseconds kFree{70};

    // Takes the lock for the first stretch. Tests pass a clock and a sleep
    // of their own.
    explicit LockStretches(Breed_File& file, LockKind kind = LockKind::Read, Clock clock = {}, Sleep sleep = {});
    // A pass over several data sets (a copy reads one and writes another)
    // holds all their locks over the same stretches, taken in this order.
    explicit LockStretches(const std::vector<StretchSet>& sets, Clock clock = {}, Sleep sleep = {});

    // Between two steps of the pass: at the end of a stretch, lets the locks
    // go for a while and takes them again. False once a lock could not be
    // had (the user was told): none is held then, and the pass goes on
    // without stretches or ends.
    bool Step();
    // Lets the locks go at once, before the user is asked anything; the
    // next Step takes them again, the user's answer having left time enough.
    void Release();

private:
    void Take();
    // A lock taken here on a network data set: the caller's stays the caller's.
    bool AnyOwnedShared() const;

    Clock clock_;
    Sleep sleep_;
    std::deque<DataSetLock> locks_; // in place: a lock is never moved
    bool held_ = false;
    bool failed_ = false;
    TimePoint since_;
};
