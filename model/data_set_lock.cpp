/*
 * Keeps data-set locks over many engine calls and lets them go at intervals. DataSetLock handles
 * one lock and leaves a caller's alone. LockStretches holds several as a group, and its Step,
 * called between units of work, decides by the clock whether to keep, free or retake them.
 */
#include "model/data_set_lock.h"

#include <algorithm>
#include <thread>

bool DataSetLock::Take()
{
    Release();
    // Our own lock was just released, so one still there is the caller's; locked_ stays false and
    // the destructor will not unlock it.
    if (file_.IsLocked())
        return true;
    locked_ = kind_ == LockKind::Write ? file_.Lock() : file_.ReadLock();
    return locked_;
}

void DataSetLock::Release()
{
    if (locked_)
        file_.Unlock();
    locked_ = false;
}

LockStretches::LockStretches(Breed_File& file, LockKind kind, Clock clock, Sleep sleep)
    : LockStretches(std::vector<StretchSet>{{file, kind}}, std::move(clock), std::move(sleep))
{
}

LockStretches::LockStretches(const std::vector<StretchSet>& sets, Clock clock, Sleep sleep)
    : clock_(clock ? std::move(clock) : [] { return std::chrono::steady_clock::now(); }),
      sleep_(sleep ? std::move(sleep) : [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); })
{
    for (const StretchSet& set : sets)
        locks_.emplace_back(set.file, set.kind);
    Take();
}

void LockStretches::Take()
{
    held_ = true;
    for (DataSetLock& lock : locks_) {
        if (!lock.Take()) {
            // One refusal gives back the locks already taken, so the pass holds all or none.
            // Release clears held_, from which failed_ follows.
            Release();
            break;
        }
    }
    failed_ = !held_;
    // Read after the locks were taken, so time spent waiting for them does not shorten the
    // stretch.
    since_ = clock_();
}

void LockStretches::Release()
{
    // Released in the reverse of the order they were taken in.
    for (auto lock = locks_.rbegin(); lock != locks_.rend(); ++lock)
        lock->Release();
    held_ = false;
}

bool LockStretches::AnyOwnedShared() const
{
    return std::any_of(locks_.begin(), locks_.end(),
                       [](const DataSetLock& lock) { return lock.Owned() && lock.Shared(); });
}

bool LockStretches::Step()
{
    if (failed_)
        return false;
    if (!held_) {
        Take();
        return held_;
    }
    if (clock_() - since_ < kHeld)
        return true;
    // Locks nobody else can want are kept into the next stretch.
    if (!AnyOwnedShared()) {
        since_ = clock_();
        return true;
    }
    Release();
    sleep_(kFree);
    Take();
    return held_;
}
