#include "model/animal_walk.h"

#include "engine/isam.h"
#include "model/data_set_lock.h"
#include "model/dog.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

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
    DataSetLock lock_;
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
    case WalkLock::WriteStretches:
        return std::make_unique<WalkStretches>(file, LockKind::Write);
    case WalkLock::PerRecord:
        break;
    }
    return std::make_unique<PerRecordWalkLock>();
}

// The locks and the progress around each step of a walk. The lock the
// policy holds from the beginning is taken first, so that what the walk
// reads before its first step is read under it.
class WalkSteps {
public:
    WalkSteps(Breed_File& file, const WalkOptions& options, const WalkProgress& progress)
        : policy_(options.ownLocks ? nullptr : WalkLockOf(file, options.lock)),
          locks_(options.ownLocks ? *options.ownLocks : *policy_), progress_(&progress)
    {
    }

    // Before each step; false ends the walk.
    bool Hold() { return locks_.Hold(); }
    // After each step whose visit went on; false asks to stop.
    bool Done(int32_t step)
    {
        locks_.Next();
        return !*progress_ || (*progress_)(step);
    }
    // Who hears the steps from now on.
    void Tell(const WalkProgress& progress) { progress_ = &progress; }

private:
    std::unique_ptr<WalkLocking> policy_;
    WalkLocking& locks_;
    const WalkProgress* progress_;
};

bool WalkDatabaseOrder(Breed_File& file, const WalkOptions& options, const std::function<bool(int32_t)>& step)
{
    const int32_t last = options.last ? *options.last : file.GetNumberOfIDs();
    for (int32_t identifier = 1; identifier <= last; ++identifier) {
        if (!step(identifier))
            return false;
    }
    return true;
}

enum class NameStep { Next, End, Stop };

constexpr int32_t kNoPlace = -1;

// Hands `step` the record of each name, the step along the index and the
// read it leads to under one hold of the lock, so that no other workstation
// can give the record to another animal between them. No more steps than
// the index has names, so that a damaged index cannot send the walk round
// for ever.
bool WalkNameIndex(Breed_File& file, WalkSteps& steps, const std::function<NameStep(int32_t reference)>& step)
{
    const int32_t names = file.GetNumberOfNames();
    Breed_File::NamePlace place;
    for (int32_t walked = 0; walked < names;) {
        if (!steps.Hold())
            return false;
        if (!file.NextNamePlace(place))
            return true;
        switch (step(place.reference)) {
        case NameStep::Next:
            if (!steps.Done(++walked))
                return false;
            break;
        case NameStep::End:
            return true;
        case NameStep::Stop:
            return false;
        }
    }
    return true;
}

} // namespace

WalkStretches::WalkStretches(Breed_File& file, LockKind kind) : stretches_(file, kind) {}

bool WalkStretches::Hold()
{
    stretches_.Step();
    return true;
}

bool WalkIdentifiers(Breed_File& file, const WalkOptions& options, const std::function<bool(int32_t)>& visit,
                     const WalkProgress& progress)
{
    WalkSteps steps(file, options, progress);
    if (options.order == WalkOrder::DatabaseOrder)
        return WalkDatabaseOrder(file, options, [&](int32_t identifier) {
            return steps.Hold() && visit(identifier) && steps.Done(identifier);
        });
    // Each animal by the identifier stored with its name: a recall by name
    // would read a name that begins with "#" as an identifier.
    return WalkNameIndex(file, steps, [&](int32_t reference) {
        int32_t identifier = 0;
        if (file.NameAt(reference, identifier).empty())
            return NameStep::End;
        return visit(identifier) ? NameStep::Next : NameStep::Stop;
    });
}

bool WalkAnimals(TDog& animal, const WalkOptions& options, const std::function<bool(TDog&)>& visit,
                 const WalkProgress& progress)
{
    if (options.order == WalkOrder::DatabaseOrder)
        return WalkIdentifiers(
            animal.DataSet(), options,
            [&](int32_t identifier) { return !animal.RecallData(identifier) || visit(animal); }, progress);
    // The record each name leads to is read at once, not looked up again by
    // the identifier stored in it.
    WalkSteps steps(animal.DataSet(), options, progress);
    return WalkNameIndex(animal.DataSet(), steps, [&](int32_t reference) {
        const std::optional<bool> loaded = animal.RecallDataAt(reference);
        if (!loaded)
            return NameStep::End;
        return !*loaded || visit(animal) ? NameStep::Next : NameStep::Stop;
    });
}

PlacedWalk WalkAnimalsPlaced(TDog& animal, const WalkOptions& options,
                             const std::function<bool(TDog&, int32_t place)>& visit, const WalkProgress& progress)
{
    Breed_File& file = animal.DataSet();
    // The name index's walk is quick beside the reads: the meter follows
    // the animals read.
    static const WalkProgress kUntold;
    WalkSteps steps(file, options, kUntold);
    // By record: a name that leads past the records there were when the walk
    // began leads to one stored meanwhile, which gets no place.
    std::vector<int32_t> places;
    if (steps.Hold())
        places.assign(static_cast<size_t>(std::max(FileRecordCount(file.Handle()), 0)), kNoPlace);
    int32_t place = 0;
    if (!WalkNameIndex(file, steps, [&](int32_t reference) {
            const auto record = static_cast<size_t>(reference);
            if (reference > 0 && record < places.size() && places[record] == kNoPlace)
                places[record] = place;
            ++place;
            return NameStep::Next;
        }))
        return PlacedWalk::Stopped;
    steps.Tell(progress);
    bool unplaced = false;
    int32_t visited = 0;
    const bool walked = WalkDatabaseOrder(file, options, [&](int32_t identifier) {
        if (!steps.Hold())
            return false;
        if (!animal.RecallData(identifier))
            return true;
        const auto record = static_cast<size_t>(animal.RecalledRecord());
        unplaced = record >= places.size() || places[record] == kNoPlace;
        return !unplaced && visit(animal, places[record]) && steps.Done(++visited);
    });
    if (unplaced)
        return PlacedWalk::Unplaced;
    // The meter ends where the walk along the names ends.
    return walked && (visited == place || steps.Done(place)) ? PlacedWalk::Walked : PlacedWalk::Stopped;
}

bool WalkAnimalsHeld(TDog& animal, const WalkOptions& options,
                     const std::function<bool(TDog&, std::optional<int32_t> place)>& visit,
                     const std::function<void()>& forget, const WalkProgress& progress)
{
    if (options.order == WalkOrder::Alphabetical) {
        const PlacedWalk walk = WalkAnimalsPlaced(
            animal, options, [&](TDog& found, int32_t place) { return visit(found, place); }, progress);
        if (walk != PlacedWalk::Unplaced)
            return walk == PlacedWalk::Walked;
        forget();
    }
    return WalkAnimals(
        animal, options, [&](TDog& found) { return visit(found, std::nullopt); }, progress);
}
