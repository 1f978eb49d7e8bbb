/*
 * Holds a read lock on one data set in stretches without sleeping: Step frees or retakes it by the
 * time passed, and the pass works on in between.
 */
#include "model/data_set_read_lock.h"

bool DataSetReadLock::Take()
{
    Release();
    if (file_.IsLocked())
        return true;
    locked_ = file_.ReadLock();
    return locked_;
}

void DataSetReadLock::Release()
{
    if (locked_)
        file_.Unlock();
    locked_ = false;
}

ReadLockStretches::ReadLockStretches(Breed_File& file, Clock clock)
    : clock_(clock ? std::move(clock) : [] { return std::chrono::steady_clock::now(); }), lock_(file)
{
    held_ = lock_.Take();
    failed_ = !held_;
    since_ = clock_();
}

void ReadLockStretches::Release()
{
    // A repeated call leaves since_ alone and so does not lengthen the free time.
    if (!held_)
        return;
    lock_.Release();
    held_ = false;
    since_ = clock_();
}

void ReadLockStretches::Step()
{
    if (failed_)
        return;
    const TimePoint now = clock_();
    if (held_ && now - since_ >= kHeld) {
        lock_.Release();
        held_ = false;
        since_ = now;
    } else if (!held_ && now - since_ >= kFree) {
        held_ = lock_.Take();
        // After a refusal Step returns at once from then on and does not try again.
        failed_ = !held_;
        since_ = now;
    }
}
