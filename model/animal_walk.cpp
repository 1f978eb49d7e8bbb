#include "model/animal_walk.h"

#include "model/data_set_read_lock.h"
#include "model/dog.h"

#include <memory>
#include <string>

namespace {

class PerRecordWalkLock final : public WalkLocking {
public:
    bool Hold() override { return true; }
    void Next() override {}
};

class WholeWalkLock final : public WalkLocking {
public:
    explicit WholeWalkLock(Breed_File& file) : lock_(file), held_(lock_.Take()) {}
    bool Hold() override { return held_; }
    void Next() override {}

private:
    DataSetReadLock lock_;
    bool held_;
};

// Takes the lock the policy holds from the beginning.
std::unique_ptr<WalkLocking> WalkLockOf(Breed_File& file, WalkLock lock)
{
    switch (lock) {
    case WalkLock::WholeWalk:
        return std::make_unique<WholeWalkLock>(file);
    case WalkLock::Stretches:
        return std::make_unique<WalkStretches>(file);
    case WalkLock::PerRecord:
        break;
    }
    return std::make_unique<PerRecordWalkLock>();
}

} // namespace

WalkStretches::WalkStretches(Breed_File& file) : stretches_(file) {}

bool WalkStretches::Hold()
{
    stretches_.Step();
    return true;
}

bool WalkIdentifiers(Breed_File& file, const WalkOptions& options, const std::function<bool(int32_t)>& visit,
                     const WalkProgress& progress)
{
    const std::unique_ptr<WalkLocking> policy = options.ownLocks ? nullptr : WalkLockOf(file, options.lock);
    WalkLocking& locks = options.ownLocks ? *options.ownLocks : *policy;
    const auto step = [&](int32_t identifier, int32_t done) {
        if (!locks.Hold() || !visit(identifier))
            return false;
        locks.Next();
        return !progress || progress(done);
    };
    if (options.order == WalkOrder::DatabaseOrder) {
        const int32_t last = options.last ? *options.last : file.GetNumberOfIDs();
        for (int32_t identifier = 1; identifier <= last; ++identifier) {
            if (!step(identifier, identifier))
                return false;
        }
        return true;
    }
    // Each animal by the identifier stored with its name: a recall by name
    // would read a name that begins with "#" as an identifier. No more steps
    // than the index has names, so a damaged index cannot send the walk round
    // for ever.
    const int32_t names = file.GetNumberOfNames();
    int32_t walked = 0;
    int32_t identifier = 0;
    for (std::string name = file.GetCompleteName(0, "", identifier); !name.empty() && walked < names;
         name = file.GetCompleteName(2, name, identifier)) {
        if (!step(identifier, ++walked))
            return false;
    }
    return true;
}

bool WalkAnimals(TDog& animal, const WalkOptions& options, const std::function<bool(TDog&)>& visit,
                 const WalkProgress& progress)
{
    return WalkIdentifiers(
        animal.DataSet(), options, [&](int32_t identifier) { return !animal.RecallData(identifier) || visit(animal); },
        progress);
}
