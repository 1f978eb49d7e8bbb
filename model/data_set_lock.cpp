#include "model/data_set_lock.h"

#include <thread>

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

LockStretches::LockStretches(Breed_File& file, LockKind kind, Clock clock, Sleep sleep)
    : clock_(clock ? std::move(clock) : [] { return std::chrono::steady_clock::now(); }),
      sleep_(sleep ? std::move(sleep) : [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); }),
      lock_(file, kind), shared_(file.IsNet())
{
    Take();
}

void LockStretches::Take()
{
    held_ = lock_.Take();
    failed_ = !held_;
    since_ = clock_();
}

void LockStretches::Release()
{
    lock_.Release();
    held_ = false;
}

void LockStretches::Step()
{
    if (failed_)
        return;
    if (!held_) {
        Take();
        return;
    }
    if (clock_() - since_ < kHeld)
        return;
    // The caller's lock stays the caller's.
    if (shared_ && lock_.Owned()) {
        lock_.Release();
        sleep_(kFree);
    }
    Take();
}
