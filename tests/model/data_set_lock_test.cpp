// The data set's lock over stretches of a long pass: held for a while, then
// let go while the pass waits, so that other workstations can store meanwhile.
#include "model/data_set_lock.h"
#include "tests/model/dog_fixture.h"

using namespace breed_test;
using namespace std::chrono_literals;

class LockStretchesTest : public DogTest {
protected:
    LockStretches Stretches(LockKind kind)
    {
        now = {};
        pauses.clear();
        return LockStretches(
            *file, kind, [this] { return now; },
            [this](std::chrono::milliseconds pause) {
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
            // A stretch that ends at 200 ms pauses until 270 ms; the next ends at 470 ms.
            const std::pair<std::chrono::milliseconds, size_t> steps[] = {{0ms, 0},   {199ms, 0}, {200ms, 1},
                                                                          {269ms, 1}, {469ms, 1}, {470ms, 2}};
            for (const auto& [at, pausesSoFar] : steps) {
                At(at);
                stretches.Step();
                EXPECT_TRUE(locked()) << "every step runs under the lock, " << at.count();
                EXPECT_FALSE(kind == LockKind::Read ? file->IsLocked() : file->IsReadLocked());
                EXPECT_EQ(pauses.size(), pausesSoFar) << at.count();
            }
            EXPECT_EQ(pauses, (std::vector<Pause>(2, {LockStretches::kFree, false})));
        }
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
    At(259ms);
    stretches.Step();
    EXPECT_TRUE(pauses.empty()) << "a new stretch began with the lock taken again";
}

TEST_F(LockStretchesTest, TheCallersWriteLockIsKept)
{
    ASSERT_TRUE(file->Lock());
    for (const LockKind kind : {LockKind::Read, LockKind::Write}) {
        LockStretches stretches = Stretches(kind);
        for (const auto at : {0ms, 200ms, 270ms, 470ms}) {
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
