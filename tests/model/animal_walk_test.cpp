// The walk over every animal: its two orders over a data set with a gap,
// where it stops, and the locks it holds while it reads.
#include "model/animal_walk.h"
#include "tests/model/dog_fixture.h"

#include <optional>
#include <string>
#include <vector>

namespace walk_test {

using namespace breed_test;

// Three animals load: Charlie is 1, Bravo 3 and #1 Kennel 4. Along the names they come in exactly
// the reverse order, so a walk in the wrong order cannot pass for the right one.
class AnimalWalkTest : public DogTest {
protected:
    void SetUp() override
    {
        DogTest::SetUp();
        // Identifier 2 no longer loads; "#1 Kennel" reads as identifier 1
        // when recalled by name.
        Store("Charlie");
        TDog gone(*file);
        // Alpha is stored and deleted before Bravo is stored, so it uses up identifier 2 and
        // leaves the gap in the middle.
        gone.RecallData(Store("Alpha"));
        gone.DeleteData();
        Store("Bravo");
        Store("#1 Kennel");
    }

    struct Walked {
        bool completed;
        std::vector<std::string> names;
        std::vector<int32_t> steps;
    };

    // Records what a walk visits and which steps it tells. Visits are counted from 1 and steps
    // start at 1, so the default -1 matches neither and the walk runs to its end.
    Walked Walk(const WalkOptions& options, int32_t stopAfterVisits = -1, int32_t stopAtStep = -1)
    {
        Walked walked{false, {}, {}};
        TDog animal(*file);
        walked.completed = WalkAnimals(
            animal, options,
            [&](TDog& found) {
                walked.names.push_back(found.GetName());
                return static_cast<int32_t>(walked.names.size()) != stopAfterVisits;
            },
            [&](int32_t step) {
                walked.steps.push_back(step);
                // The step is noted before it is refused, so a cancelled walk still lists the step
                // that stopped it.
                return step != stopAtStep;
            });
        return walked;
    }
};

// By identifier the gap counts as a step, giving four steps for three animals; by name there is
// one step for each name. A walk that recalled #1 Kennel by its name would get Charlie in its
// place.
TEST_F(AnimalWalkTest, WalksEachAnimalThatLoadsInTheOrderAsked)
{
    const struct {
        const char* name;
        WalkOptions options;
        std::vector<std::string> names;
        std::vector<int32_t> steps;
    } cases[] = {
        {"by identifier", {}, {"Charlie", "Bravo", "#1 Kennel"}, {1, 2, 3, 4}},
        {"by name", {.order = WalkOrder::Alphabetical}, {"#1 Kennel", "Bravo", "Charlie"}, {1, 2, 3}},
        {"to an identifier read before", {.last = 3}, {"Charlie", "Bravo"}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        const Walked walked = Walk(c.options);
        EXPECT_TRUE(walked.completed) << c.name;
        EXPECT_EQ(walked.names, c.names) << c.name;
        EXPECT_EQ(walked.steps, c.steps) << c.name;
    }
}

TEST_F(AnimalWalkTest, StopsWhereItIsTold)
{
    // The visit stops it before its step is told; the progress after it.
    const Walked visitStops = Walk({}, 2);
    EXPECT_FALSE(visitStops.completed);
    EXPECT_EQ(visitStops.names, (std::vector<std::string>{"Charlie", "Bravo"}));
    // Charlie is step 1 and the gap step 2. Bravo, identifier 3, stops the walk before step 3 is
    // told.
    EXPECT_EQ(visitStops.steps, (std::vector<int32_t>{1, 2}));

    const Walked cancelled = Walk({.order = WalkOrder::Alphabetical}, -1, 2);
    EXPECT_FALSE(cancelled.completed);
    EXPECT_EQ(cancelled.names, (std::vector<std::string>{"#1 Kennel", "Bravo"}));
    EXPECT_EQ(cancelled.steps, (std::vector<int32_t>{1, 2}));
}

// Visits that search the name index or rename the animal they were given
// neither send the walk elsewhere nor make it pass the next animal over.
TEST_F(AnimalWalkTest, AlphabeticalWalkKeepsItsPlaceWhateverTheVisitsDo)
{
    std::vector<std::string> names;
    TDog animal(*file);
    EXPECT_TRUE(WalkAnimals(animal, {.order = WalkOrder::Alphabetical},
                            [&](TDog& found) {
                                names.push_back(found.GetName());
                                // A search in the same index the walk runs along, made during the
                                // visit, to move the place the index stands at.
                                EXPECT_NE(file->Get_Animal_PermID("Charlie"), 0);
                                if (names.back() == "Bravo") {
                                    // Able sorts before Bravo, so the name the walk had reached is
                                    // gone from the index. It must still go on to Charlie and not
                                    // meet the renamed animal again.
                                    found.SetName("Able");
                                    EXPECT_EQ(found.StoreData(), SaveDataResult::Stored);
                                }
                                return true;
                            },
                            {}));
    EXPECT_EQ(names, (std::vector<std::string>{"#1 Kennel", "Bravo", "Charlie"}));
}

TEST_F(AnimalWalkTest, HoldsTheLockAsChosen)
{
    const struct {
        WalkLock lock;
        bool readLocked;
        bool writeLocked;
    } cases[] = {{WalkLock::PerRecord, false, false},
                 {WalkLock::WholeWalk, true, false},
                 {WalkLock::Stretches, true, false},
                 {WalkLock::WriteStretches, false, true}};
    for (const auto& c : cases) {
        // One pair for each visit, read lock first and write lock second, taken while the visit
        // runs.
        std::vector<std::pair<bool, bool>> held;
        TDog animal(*file);
        EXPECT_TRUE(WalkAnimals(animal, {.lock = c.lock},
                                [&](TDog&) {
                                    held.emplace_back(file->IsReadLocked(), file->IsLocked());
                                    return true;
                                },
                                {}));
        // A stretch lasts far longer than this walk.
        EXPECT_EQ(held, (std::vector<std::pair<bool, bool>>(3, {c.readLocked, c.writeLocked})))
            << static_cast<int>(c.lock);
        EXPECT_FALSE(file->IsReadLocked() || file->IsLocked()) << "released at the end";
    }
}

// The caller's lock is taken once for all three walks. A walk that released it at its end would
// fail the check after it and leave the next one without it.
TEST_F(AnimalWalkTest, AWriteLockOfTheCallersIsKept)
{
    ASSERT_TRUE(file->Lock());
    for (const WalkLock lock : {WalkLock::WholeWalk, WalkLock::Stretches, WalkLock::WriteStretches}) {
        TDog animal(*file);
        EXPECT_TRUE(WalkAnimals(animal, {.lock = lock},
                                [&](TDog&) {
                                    EXPECT_TRUE(file->IsLocked());
                                    return true;
                                },
                                {}));
        EXPECT_TRUE(file->IsLocked());
    }
    file->Unlock();
}

// The placed walk ends in one of three ways: Walked, Stopped by a callback, or Unplaced when an
// animal cannot be found along the names.
class PlacedWalkTest : public AnimalWalkTest {
protected:
    struct Placed {
        PlacedWalk outcome;
        std::vector<std::pair<std::string, int32_t>> visits;
        std::vector<int32_t> steps;
    };

    // Hides the base class's Walk, so the first number here is the visit to stop after, not a set
    // of options.
    Placed Walk(int32_t stopAfterVisits = -1, int32_t stopAtStep = -1)
    {
        Placed placed{PlacedWalk::Walked, {}, {}};
        TDog animal(*file);
        placed.outcome = WalkAnimalsPlaced(
            animal, {.order = WalkOrder::Alphabetical, .lock = WalkLock::Stretches},
            [&](TDog& found, int32_t place) {
                EXPECT_TRUE(file->IsReadLocked());
                placed.visits.emplace_back(found.GetName(), place);
                return static_cast<int32_t>(placed.visits.size()) != stopAfterVisits;
            },
            [&](int32_t step) {
                placed.steps.push_back(step);
                return step != stopAtStep;
            });
        EXPECT_FALSE(file->IsReadLocked()) << "released at the end";
        return placed;
    }
};

// Read in database order, each animal knows its place along the names; the
// meter ends as the walk along the names ends.
TEST_F(PlacedWalkTest, ReadsInDatabaseOrderWithEachAnimalsPlaceAlongTheNames)
{
    const Placed placed = Walk();
    EXPECT_EQ(placed.outcome, PlacedWalk::Walked);
    using Visits = std::vector<std::pair<std::string, int32_t>>;
    // Places count from 0 along the names, while the visits come by identifier: Charlie is read
    // first but stands last, at 2.
    EXPECT_EQ(placed.visits, (Visits{{"Charlie", 2}, {"Bravo", 1}, {"#1 Kennel", 0}}));
    EXPECT_EQ(placed.steps, (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(PlacedWalkTest, StopsWhereItIsToldOrWhereANameNoLongerLeadsToItsAnimal)
{
    const Placed visitStops = Walk(2);
    EXPECT_EQ(visitStops.outcome, PlacedWalk::Stopped);
    EXPECT_EQ(visitStops.visits.size(), 2u);
    // The gap tells no step here, unlike in the walk by identifier: Charlie is step 1 and Bravo's
    // visit stops the walk before step 2.
    EXPECT_EQ(visitStops.steps, (std::vector<int32_t>{1}));

    const Placed cancelled = Walk(-1, 1);
    EXPECT_EQ(cancelled.outcome, PlacedWalk::Stopped);
    EXPECT_EQ(cancelled.visits.size(), 1u);

    // The caller then walks along the names, which pass Bravo over.
    DropNameKey(*file, "Bravo");
    const Placed unplaced = Walk();
    EXPECT_EQ(unplaced.outcome, PlacedWalk::Unplaced);
    // With Bravo's key gone two names remain, so Charlie's place is 1 instead of 2. Bravo, read
    // next, has no place, and the walk gives up before visiting it or #1 Kennel.
    EXPECT_EQ(unplaced.visits, (std::vector<std::pair<std::string, int32_t>>{{"Charlie", 1}}));
}

// Locks of a caller's own that cannot be had at the third step.
class ScriptedLocks final : public WalkLocking {
public:
    // Noted before it answers, so the refused third call appears among the events too.
    bool Hold() override
    {
        events.push_back("hold");
        return ++holds < 3;
    }
    void Next() override { events.push_back("next"); }

    int holds = 0;
    std::vector<std::string> events;
};

// WalkIdentifiers hands out bare identifiers and loads nothing, so the gap at 2 is visited as
// well. Next follows each visit and comes before the step is told; the refused third hold ends the
// walk with no visit, no next and no step.
TEST_F(AnimalWalkTest, ACallersLocksAreHeldAroundEachStep)
{
    ScriptedLocks locks;
    const bool completed = WalkIdentifiers(
        *file, {.lock = WalkLock::WholeWalk, .ownLocks = &locks},
        [&](int32_t identifier) {
            locks.events.push_back("visit " + std::to_string(identifier));
            EXPECT_FALSE(file->IsReadLocked()) << "the own locks stand instead of the policy";
            return true;
        },
        [&](int32_t step) {
            locks.events.push_back("step " + std::to_string(step));
            return true;
        });
    EXPECT_FALSE(completed);
    EXPECT_EQ(locks.events, (std::vector<std::string>{"hold", "visit 1", "next", "step 1", "hold", "visit 2", "next",
                                                      "step 2", "hold"}));
}

} // namespace walk_test
