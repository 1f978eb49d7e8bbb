// The read lock over stretches of a long pass: held for a while, then free
// for a while, so that other workstations can store meanwhile.
#include "model/data_set_read_lock.h"
#include "tests/model/dog_fixture.h"

using namespace breed_test;
using namespace std::chrono_literals;

class ReadLockStretchesTest : public DogTest {
protected:
    // The clock reads the fixture's now on each call, so a test moves time by assigning to it and
    // never has to wait.
    ReadLockStretches::Clock Clock()
    {
        return [this] { return now; };
    }
    std::chrono::steady_clock::time_point now{};
};

TEST_F(ReadLockStretchesTest, HeldThenFreeThenHeldAgain)
{
    {
        ReadLockStretches stretches(*file, Clock());
        // The lock is held for 200 ms and then free for 70 ms: 199 is still held, 200 is free, 269
        // is still free and 270 is held again until 470.
        const std::pair<std::chrono::milliseconds, bool> steps[] = {{0ms, true},    {199ms, true}, {200ms, false},
                                                                    {269ms, false}, {270ms, true}, {470ms, false}};
        for (const auto& [at, held] : steps) {
            now = std::chrono::steady_clock::time_point{} + at;
            stretches.Step();
            EXPECT_EQ(file->IsReadLocked(), held) << at.count();
        }
        now += 70ms;
        stretches.Step();
        EXPECT_TRUE(file->IsReadLocked());
    }
    // The object was destroyed while holding the lock, so its destructor must have released it.
    EXPECT_FALSE(file->IsReadLocked());
}

TEST_F(ReadLockStretchesTest, TheCallersWriteLockIsKept)
{
    ASSERT_TRUE(file->Lock());
    {
        ReadLockStretches stretches(*file, Clock());
        for (const auto at : {0ms, 200ms, 270ms, 470ms}) {
            now = std::chrono::steady_clock::time_point{} + at;
            stretches.Step();
            EXPECT_TRUE(file->IsLocked());
            // Under the caller's write lock no read lock is taken, and the free stretches at 200
            // and 470 ms must not release the caller's lock.
            EXPECT_FALSE(file->IsReadLocked());
        }
    }
    EXPECT_TRUE(file->IsLocked());
    file->Unlock();
}
