// The data set's lock over stretches of a long pass: held for a while, then free
// for a while, so that other workstations can store meanwhile.
#include "model/data_set_lock.h"
#include "tests/model/dog_fixture.h"

using namespace breed_test;
using namespace std::chrono_literals;

class LockStretchesTest : public DogTest {
protected:
    LockStretches::Clock Clock()
    {
        return [this] { return now; };
    }
    std::chrono::steady_clock::time_point now{};
};

TEST_F(LockStretchesTest, HeldThenFreeThenHeldAgain)
{
    for (const LockKind kind : {LockKind::Read, LockKind::Write}) {
        const auto locked = [&] { return kind == LockKind::Read ? file->IsReadLocked() : file->IsLocked(); };
        now = {};
        {
            LockStretches stretches(*file, kind, Clock());
            const std::pair<std::chrono::milliseconds, bool> steps[] = {{0ms, true},    {199ms, true}, {200ms, false},
                                                                        {269ms, false}, {270ms, true}, {470ms, false}};
            for (const auto& [at, held] : steps) {
                now = std::chrono::steady_clock::time_point{} + at;
                stretches.Step();
                EXPECT_EQ(locked(), held) << at.count();
                EXPECT_FALSE(kind == LockKind::Read ? file->IsLocked() : file->IsReadLocked());
            }
            now += 70ms;
            stretches.Step();
            EXPECT_TRUE(locked());
        }
        EXPECT_FALSE(file->IsReadLocked() || file->IsLocked());
    }
}

TEST_F(LockStretchesTest, TheCallersWriteLockIsKept)
{
    ASSERT_TRUE(file->Lock());
    for (const LockKind kind : {LockKind::Read, LockKind::Write}) {
        now = {};
        LockStretches stretches(*file, kind, Clock());
        for (const auto at : {0ms, 200ms, 270ms, 470ms}) {
            now = std::chrono::steady_clock::time_point{} + at;
            stretches.Step();
            EXPECT_TRUE(file->IsLocked());
            EXPECT_FALSE(file->IsReadLocked());
        }
    }
    EXPECT_TRUE(file->IsLocked());
    file->Unlock();
}
