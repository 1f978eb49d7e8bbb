/*
 * Checks the region locks by opening one file twice: a lock taken through one descriptor is probed
 * through the other, which must see it as foreign. The fixture installs the lock procedures before
 * any lock is taken and replaces the engine's sleep with a counter, so retries are measured
 * without waiting. A refused call is followed at once by LastRegionResult, which tells why it was
 * refused. The last test repeats the probe from a forked process.
 */
#include "engine/region_locks.h"

#include "engine/file_io.h"
#include "engine/wait_source.h"
#include "engine_test_support.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine_test::TempFolder;

int regionSleptMs = 0;
void CountRegionSleep(int32_t ms)
{
    regionSleptMs += ms;
}

class RegionLocks : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallLockProcedures(2);
        SetIsamSleepFunction(CountRegionSleep);
        regionSleptMs = 0;
        name = folder / "locks.DIA";
        first = ::open(name.c_str(), O_RDWR | O_CREAT, 0666);
        second = ::open(name.c_str(), O_RDWR);
    }
    void TearDown() override
    {
        // The table knows regions by descriptor number, and the system hands closed numbers out
        // again, so the entries go before the files are closed.
        ReleaseHandle(first);
        ReleaseHandle(second);
        ::close(first);
        ::close(second);
        FreeRegionTable();
        InstallLockProcedures(0);
        SetIsamSleepFunction(nullptr);
    }

    TempFolder folder;
    std::string name;
    int first = -1;
    int second = -1;
};

TEST_F(RegionLocks, ReferenceCountsNestOneRealLock)
{
    ASSERT_TRUE(LockRegion(first, 3, 1, 0, 0));
    ASSERT_TRUE(LockRegion(first, 3, 1, 0, 0));
    // Succeeds although the real lock stays: only the count drops from 2 to 1.
    EXPECT_TRUE(UnlockRegion(first, 3, 1));
    EXPECT_FALSE(RegionIsFree(second, 3, 1)) << "one unlock of two leaves the region locked";
    EXPECT_TRUE(UnlockRegion(first, 3, 1));
    EXPECT_TRUE(RegionIsFree(second, 3, 1));
}

TEST_F(RegionLocks, TableResultCodes)
{
    ASSERT_TRUE(LockRegion(first, 3, 1, 0, 0));
    // The same start with another length is neither a nested lock nor a new region.
    EXPECT_FALSE(LockRegion(first, 3, 2, 0, 0));
    EXPECT_EQ(LastRegionResult(), RegionLengthMismatch);
    EXPECT_FALSE(RegionIsFree(second, 3, 1)) << "the first lock stays";
    EXPECT_FALSE(UnlockRegion(first, 10, 1));
    EXPECT_EQ(LastRegionResult(), RegionNotFound);
    EXPECT_FALSE(UnlockRegion(first, 3, 2));
    EXPECT_EQ(LastRegionResult(), RegionLengthMismatch);
}

TEST_F(RegionLocks, TwoOpensInOneProcessConflict)
{
    ASSERT_TRUE(LockRegion(first, 100, 10, 0, 0));
    // Classic fcntl locks belong to the process and would not conflict here, so the engine must
    // tell two opens apart. The first lock covers 100 to 109: 105 lies inside it, 110 just behind.
    EXPECT_FALSE(LockRegion(second, 105, 1, 0, 0));
    EXPECT_EQ(LastRegionResult(), RegionLockFailed);
    EXPECT_TRUE(LockRegion(second, 110, 1, 0, 0)) << "next to it is free";
}

TEST_F(RegionLocks, RetriesWithTheGivenStepUntilTheMaximum)
{
    ASSERT_TRUE(LockRegion(first, 3, 1, 0, 0));
    // 768 / 64 gives 12 attempts; pauses fall only between them, so 11 * 64 = 704 ms are counted.
    EXPECT_FALSE(LockRegion(second, 3, 1, 768, 64));
    EXPECT_EQ(regionSleptMs, 11 * 64) << "12 attempts, 11 pauses";
    regionSleptMs = 0;
    EXPECT_FALSE(LockRegion(second, 3, 1, 0, 0));
    EXPECT_FALSE(LockRegion(second, 3, 1, 500, 0)) << "a step of 0 makes one attempt";
    EXPECT_EQ(regionSleptMs, 0);
}

TEST_F(RegionLocks, ClosingAFileUnlocksAllItsRegions)
{
    ASSERT_TRUE(LockRegion(first, 3, 1, 0, 0));
    ASSERT_TRUE(LockRegion(first, 2147483646, 1, 0, 0));
    IsamFile file;
    file.handle = first;
    file.name = name;
    EXPECT_TRUE(IsamCloseFile(file));
    EXPECT_TRUE(RegionIsFree(second, 0, 0));
    // The table entry must be gone too, not only the system's lock.
    EXPECT_FALSE(UnlockRegion(first, 3, 1));
    EXPECT_EQ(LastRegionResult(), RegionNotFound);
    // The file is already closed; teardown must not close a number that may belong to another file
    // by then.
    first = -1;
}

TEST_F(RegionLocks, AnotherProcessSeesTheLock)
{
    ASSERT_TRUE(LockRegion(first, 2147483647 - 5, 1, 0, 0));
    const pid_t child = ::fork();
    if (child == 0) {
        // The child opens the file itself, because an inherited descriptor shares its open file,
        // and so possibly its locks, with the parent.
        const int fd = ::open(name.c_str(), O_RDWR);
        // The child reports through its exit status, since a failed expectation there would not
        // reach the parent's test result. 2147483642 is locked, the byte before it is free.
        const bool blocked = !LockRegion(fd, 2147483647 - 5, 1, 0, 0);
        const bool freeElsewhere = LockRegion(fd, 2147483647 - 6, 1, 0, 0);
        ::_exit(blocked && freeElsewhere ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

} // namespace
