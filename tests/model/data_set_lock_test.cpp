// The data set's lock over stretches of a long pass: held for a while, then
// let go while the pass waits, so that other workstations can store meanwhile.
#include "model/data_set_lock.h"
#include "tests/model/dog_fixture.h"

using namespace breed_test;
using namespace std::chrono_literals;

// Drives LockStretches with a clock that moves only through At and through the pauses themselves,
// so hold times are checked to the millisecond without real waiting.
class LockStretchesTest : public DogTest {
protected:
    LockStretches Stretches(LockKind kind)
    {
        // Clock and recorded pauses start afresh, because a test may build several LockStretches
        // in a loop and counts the pauses of each from zero. The callbacks reach both through the
        // fixture, so a later At is seen by an object already built.
        now = {};
        pauses.clear();
        return LockStretches(
            *file, kind, [this] { return now; },
            [this](std::chrono::milliseconds pause) {
                // The lock state is sampled inside the pause because Step takes the lock again
                // before it returns, and the gap would no longer show.
                pauses.push_back({pause, file->IsReadLocked() || file->IsLocked()});
                now += pause;
            });
    }
    void At(std::chrono::milliseconds at) { now = std::chrono::steady_clock::time_point{} + at; }

    struct Pause {
        std::chrono::milliseconds length;
        bool locked;
        bool operator==(const Pause&) const = default;
    };
    std::chrono::steady_clock::time_point now{};
    std::vector<Pause> pauses;
};

TEST_F(LockStretchesTest, EachStretchEndsInAPauseWithTheLockFree)
{
    for (const LockKind kind : {LockKind::Read, LockKind::Write}) {
        const auto locked = [&] { return kind == LockKind::Read ? file->IsReadLocked() : file->IsLocked(); };
        {
            LockStretches stretches = Stretches(kind);
            // A stretch ends with a pause, and the next stretch begins after it.
            constexpr auto held = LockStretches::kHeld;
            constexpr auto gap = LockStretches::kFree;
            // The limit is inclusive: one millisecond before the hold is used up nothing happens,
            // exactly at it the step pauses. The pause moves the clock, so the second hold counts
            // from held + gap. With a hold of 100 ms and a gap of 20 ms, for instance, the pauses
            // would come at 100 and 220.
            const std::pair<std::chrono::milliseconds, size_t> steps[] = {
                {0ms, 0},           {held - 1ms, 0}, {held, 1}, {held + gap - 1ms, 1}, {2 * held + gap - 1ms, 1},
                {2 * held + gap, 2}};
            for (const auto& [at, pausesSoFar] : steps) {
                At(at);
                stretches.Step();
                EXPECT_TRUE(locked()) << "every step runs under the lock, " << at.count();
                EXPECT_FALSE(kind == LockKind::Read ? file->IsLocked() : file->IsReadLocked());
                EXPECT_EQ(pauses.size(), pausesSoFar) << at.count();
            }
            EXPECT_EQ(pauses, (std::vector<Pause>(2, {LockStretches::kFree, false})));
        }
        // The inner block has ended, so the destructor has given the lock back.
        EXPECT_FALSE(file->IsReadLocked() || file->IsLocked());
    }
}

TEST_F(LockStretchesTest, ALockLetGoForTheUserIsTakenAgainAtTheNextStep)
{
    LockStretches stretches = Stretches(LockKind::Read);
    At(50ms);
    stretches.Release();
    EXPECT_FALSE(file->IsReadLocked());
    At(60ms);
    stretches.Step();
    EXPECT_TRUE(file->IsReadLocked());
    EXPECT_TRUE(pauses.empty()) << "the user's answer left the lock free";
    // Counted from 0 or from the release at 50 ms, the hold would be over by now and this step
    // would pause. Counted from the step at 60 ms, it has one millisecond left.
    At(60ms + LockStretches::kHeld - 1ms);
    stretches.Step();
    EXPECT_TRUE(pauses.empty()) << "a new stretch began with the lock taken again";
}

TEST_F(LockStretchesTest, TheCallersWriteLockIsKept)
{
    // Taken before the loop, so each LockStretches finds the data set locked and has nothing of
    // its own to let go, whichever kind it asks for.
    ASSERT_TRUE(file->Lock());
    for (const LockKind kind : {LockKind::Read, LockKind::Write}) {
        LockStretches stretches = Stretches(kind);
        constexpr auto held = LockStretches::kHeld;
        for (const auto at : {0ms, held, held + LockStretches::kFree, 2 * held + LockStretches::kFree}) {
            At(at);
            stretches.Step();
            EXPECT_TRUE(file->IsLocked());
            EXPECT_FALSE(file->IsReadLocked());
        }
        EXPECT_TRUE(pauses.empty()) << "nothing was let go";
    }
    EXPECT_TRUE(file->IsLocked());
    file->Unlock();
}

// A copy reads one data set and writes another: both are held over the same
// stretches and let go in the same pause, except a lock its caller holds
// already (the data-set import holds its target's for the whole run).
TEST_F(LockStretchesTest, ACopysTwoDataSetsShareTheirStretches)
{
    std::unique_ptr<Breed_File> copy = Open(false, folder.File("Copy"));
    ASSERT_TRUE(copy);
    for (const bool callerHoldsCopy : {false, true}) {
        if (callerHoldsCopy) {
            ASSERT_TRUE(copy->Lock());
        }
        now = {};
        std::vector<std::pair<bool, bool>> lockedInPauses;
        {
            LockStretches stretches(
                {{*file, LockKind::Read}, {*copy, LockKind::Write}}, [this] { return now; },
                [&](std::chrono::milliseconds pause) {
                    lockedInPauses.emplace_back(file->IsReadLocked(), copy->IsLocked());
                    now += pause;
                });
            // The first step opens the stretch; the second, exactly at the end of the hold, takes
            // the one pause expected below.
            for (const auto at : {0ms, LockStretches::kHeld}) {
                At(at);
                EXPECT_TRUE(stretches.Step());
                EXPECT_TRUE(file->IsReadLocked());
                EXPECT_TRUE(copy->IsLocked());
            }
        }
        // A single entry shows that the two data sets share the pause. The copy stays locked
        // during it only where the caller took the lock beforehand.
        EXPECT_EQ(lockedInPauses, (std::vector<std::pair<bool, bool>>{{false, callerHoldsCopy}}));
        EXPECT_FALSE(file->IsReadLocked());
        EXPECT_EQ(copy->IsLocked(), callerHoldsCopy);
        if (callerHoldsCopy)
            copy->Unlock();
    }
}
