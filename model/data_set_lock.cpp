#include "model/data_set_lock.h"

bool DataSetLock::Take()
{
    Release();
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

LockStretches::LockStretches(Breed_File& file, LockKind kind, Clock clock)
    : clock_(clock ? std::move(clock) : [] { return std::chrono::steady_clock::now(); }), lock_(file, kind)
{
    held_ = lock_.Take();
    failed_ = !held_;
    since_ = clock_();
}

void LockStretches::Release()
{
    if (!held_)
        return;
    lock_.Release();
    held_ = false;
    since_ = clock_();
}

void LockStretches::Step()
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
        failed_ = !held_;
        since_ = now;
    }
}
