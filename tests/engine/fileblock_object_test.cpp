/*
 * Tests the object layer over a fileblock: adding, updating and deleting records together with
 * their keys, locking, rebuilding and reorganising. Most tests work on object `a`, created afresh
 * on a set of 64-byte sections with three indexes, while `b` opens the same files to play a second
 * workstation within the process. Updates and deletes take the record as the caller last read it,
 * so that a change made elsewhere is noticed. Failures reach the caller through the engine's
 * status and through the object's error hook, whose calls the test objects count. Sleeping and
 * random numbers are replaced, which makes waiting times exact sums.
 */
#include "engine/error_codes.h"
#include "engine/file_faults.h"
#include "engine/index_keys.h"
#include "engine/network_locks.h"
#include "engine/random_source.h"
#include "engine/variable_records.h"
#include "engine/wait_source.h"
#include "object_fixture.h"

namespace {

using engine_test::EngineTest;
using engine_test::MakeRecord;
using engine_test::ReadBytes;
using engine_test::TestIndexes;
using engine_test::TestSet;

int32_t sleptMs = 0;
// Adds up the pauses instead of taking them, so lock waits cost no time and can be compared to the
// millisecond.
void CountSleep(int32_t ms)
{
    sleptMs += ms;
}
int32_t nextWorkstationSlot = 1;
// Answers a draw from 1 to 64 with 64, so that such a pause has the greatest length and the totals
// can be worked out: 47 pauses make 3008 ms. Other ranges get 1, 2, 3 and so on regardless of
// their bounds, so two such draws never give the same number within a test.
int32_t NextSlot(int32_t low, int32_t high)
{
    return high == 64 && low == 1 ? 64 : nextWorkstationSlot++;
}

// Both objects live in one process and share one engine, yet must behave towards each other as
// separate workstations.
class ObjectLayer : public EngineTest {
protected:
    void SetUp() override
    {
        // Takes the place of the base SetUp, which would start network type 0.
        StartEngine(2, 200);
        SetIsamSleepFunction(CountSleep);
        SetIsamRandomFunction(NextSlot);
        sleptMs = 0;
        // Set back before the set is created, so the numbers drawn do not depend on the tests that
        // ran before.
        nextWorkstationSlot = 1;
        name = folder / "objects";
        ASSERT_TRUE(a.InitCreate(name, 64, 3, TestIndexes(), false, false, false, true)) << IsamErrorCode;
        a.SetAddEmptyKeys(false);
    }
    void TearDown() override
    {
        // Done also runs here on objects that were never opened or that a test has already closed,
        // so it must bear both. The sets are closed before the base TearDown unloads the engine.
        a.Done();
        b.Done();
        SetIsamSleepFunction(nullptr);
        SetIsamRandomFunction(nullptr);
        EngineTest::TearDown();
    }

    void OpenSecondWorkstation() { ASSERT_TRUE(b.InitOpen(name, false, false, false, true)) << IsamErrorCode; }

    // Gives the record number stored under the key, or 0 when the search fails; IsamOkFlag
    // decides, not what `reference` holds. The search sets the engine status itself, so a test
    // reads IsamErrorCode from an earlier call before it comes here.
    int32_t Find(TestSet& set, int index, const std::string& key)
    {
        int32_t reference = 0;
        set.FindKey(index, reference, key);
        return IsamOkFlag ? reference : 0;
    }

    std::string name;
    TestSet a;
    TestSet b;
};

TEST_F(ObjectLayer, AddStoresTheRecordAndEveryKey)
{
    const std::vector<uint8_t> record = MakeRecord("REX", "G1", "C7", 600);
    int32_t number = 0;
    ASSERT_TRUE(a.AddRecord(number, record.data()));
    EXPECT_EQ(Find(a, 1, "REX"), number);
    EXPECT_EQ(Find(a, 2, "G1"), number);
    EXPECT_EQ(Find(a, 3, "C7"), number);
    std::vector<uint8_t> back(65520);
    // The length goes in as the room in the buffer and comes back as the size of the record.
    int32_t length = static_cast<int32_t>(back.size());
    a.GetRecord(number, back.data(), length);
    EXPECT_EQ(std::vector<uint8_t>(back.begin(), back.begin() + length), record);
    EXPECT_FALSE(a.IsLocked()) << "the transaction released its lock";
}

TEST_F(ObjectLayer, EmptyKeysAreNotStoredWhenAskedSo)
{
    const std::vector<uint8_t> record = MakeRecord("REX", "G1", "");
    int32_t number = 0;
    ASSERT_TRUE(a.AddRecord(number, record.data()));
    // Index 3 got no entry, so the delete must pass over the empty key in the same way; looking
    // for it would fail and undo the delete.
    EXPECT_EQ(a.KeysInIndex(3), 0);
    EXPECT_TRUE(a.DeleteRecord(number, record.data())) << "the missing key is no failure";
    EXPECT_EQ(a.KeysInIndex(1), 0);
    EXPECT_EQ(a.hardErrors, 0);
}

TEST_F(ObjectLayer, ADuplicateKeyUndoesTheWholeAdd)
{
    int32_t first = 0;
    ASSERT_TRUE(a.AddRecord(first, MakeRecord("REX", "G1", "C7").data()));
    // Sections in use: the highest number given out less those on the free list. An undone add may
    // leave the file longer with the new sections free, so `highest` alone would not show whether
    // they were given back.
    const auto liveSections = [&] { return a.Handle()->keys[0].highest - a.Handle()->keys[0].numberFree; };
    const int32_t liveBefore = liveSections();
    int32_t second = 0;
    // Only C7 clashes, while MAX and G2 are new; neither may be left in its index. At 600 bytes
    // the record spans many sections, and all of them must be freed.
    EXPECT_FALSE(a.AddRecord(second, MakeRecord("MAX", "G2", "C7", 600).data()));
    EXPECT_EQ(IsamErrorCode, isamerr::DuplicateKey);
    EXPECT_EQ(a.hardErrors, 1);
    EXPECT_EQ(a.lastHardErrorCode, isamerr::DuplicateKey);
    EXPECT_FALSE(a.lockedAtHardError) << "reported after the transaction unwound";
    EXPECT_EQ(Find(a, 1, "MAX"), 0);
    EXPECT_EQ(Find(a, 2, "G2"), 0);
    EXPECT_EQ(a.KeysInIndex(1), 1);
    EXPECT_EQ(liveSections(), liveBefore) << "every section of the record is freed";
}

TEST_F(ObjectLayer, UpdatesChangeOnlyTheKeysThatDiffer)
{
    const std::vector<uint8_t> before = MakeRecord("REX", "G1", "C7");
    int32_t number = 0;
    ASSERT_TRUE(a.AddRecord(number, before.data()));
    EXPECT_TRUE(a.UpdateRecord(number, before.data(), before.data())) << "an equal record does nothing";
    const std::vector<uint8_t> after = MakeRecord("REX", "G2", "C7", 500);
    ASSERT_TRUE(a.UpdateRecord(number, before.data(), after.data()));
    EXPECT_EQ(Find(a, 2, "G1"), 0);
    EXPECT_EQ(Find(a, 2, "G2"), number);
    EXPECT_EQ(Find(a, 1, "REX"), number);

    int32_t other = 0;
    ASSERT_TRUE(a.AddRecord(other, MakeRecord("MAX", "G3", "C8").data()));
    // G2 to G4 would be allowed, but C8 belongs to MAX. The whole update must fail, with G4 taken
    // out and G2 entered again.
    EXPECT_FALSE(a.UpdateRecord(number, after.data(), MakeRecord("REX", "G4", "C8").data()));
    EXPECT_EQ(IsamErrorCode, isamerr::DuplicateKey);
    EXPECT_EQ(Find(a, 2, "G2"), number) << "the changed index is put back";
    EXPECT_EQ(Find(a, 2, "G4"), 0);
    EXPECT_EQ(Find(a, 3, "C7"), number);
}

TEST_F(ObjectLayer, AnotherWorkstationsChangeIsDetected)
{
    OpenSecondWorkstation();
    const std::vector<uint8_t> original = MakeRecord("REX", "G1", "C7");
    int32_t number = 0;
    ASSERT_TRUE(a.AddRecord(number, original.data()));
    const std::vector<uint8_t> changedByA = MakeRecord("REX", "G9", "C7");
    // The stored record now has G9, while B goes on passing the one with G1. The comparison of the
    // two is what stops B from overwriting the change.
    ASSERT_TRUE(a.UpdateRecord(number, original.data(), changedByA.data()));

    // B still holds the record as it first read it.
    EXPECT_FALSE(b.UpdateRecord(number, original.data(), MakeRecord("REX", "G5", "C7").data()));
    EXPECT_EQ(IsamErrorCode, isamerr::RecordChangedElsewhere);
    EXPECT_EQ(IsamErrorClass(), isamclass::Busy);
    EXPECT_EQ(b.hardErrors, 1);
    EXPECT_EQ(Find(b, 2, "G9"), number) << "nothing changed";
    EXPECT_FALSE(b.DeleteRecord(number, original.data()));
    EXPECT_EQ(IsamErrorCode, isamerr::RecordChangedElsewhere);

    ASSERT_TRUE(a.DeleteRecord(number, changedByA.data()));
    // A delete of a record already gone has reached its aim and succeeds; an update has nothing
    // left to change and fails with a code of its own.
    EXPECT_TRUE(b.DeleteRecord(number, changedByA.data())) << "deleted elsewhere: nothing to do";
    EXPECT_FALSE(b.UpdateRecord(number, changedByA.data(), original.data()));
    EXPECT_EQ(IsamErrorCode, isamerr::RecordDeletedElsewhere);
}

TEST_F(ObjectLayer, ANumberBeyondTheDataFileReadsAsDeleted)
{
    const std::vector<uint8_t> record = MakeRecord("REX", "G1", "C7");
    int32_t number = 0;
    ASSERT_TRUE(a.AddRecord(number, record.data()));
    // One past the highest section, so no record can be there; it must be treated like a deleted
    // one and not as a read failure.
    const int32_t beyond = a.Handle()->keys[0].highest + 1;
    EXPECT_TRUE(a.DeleteRecord(beyond, record.data())) << "nothing to delete";
    EXPECT_FALSE(a.UpdateRecord(beyond, record.data(), MakeRecord("REX", "G2", "C7").data()));
    EXPECT_EQ(IsamErrorCode, isamerr::RecordDeletedElsewhere);
    // The single report comes from the update, which shows that the delete before it raised none.
    EXPECT_EQ(a.hardErrors, 1);
    EXPECT_EQ(Find(a, 2, "G1"), number) << "nothing changed";
}

TEST_F(ObjectLayer, AnObjectWhoseCloseFailsCanStillBeDestroyed)
{
    a.Done();
    auto set = std::make_unique<TestSet>();
    ASSERT_TRUE(set->InitOpen(name, false, false, false, false));
    int32_t number = 0;
    ASSERT_TRUE(set->AddRecord(number, MakeRecord("REX", "G1", "C7").data()));
    // The derived object is gone when the base closes: no HardError to call.
    SetFileFaultPlan({.failWrite = 1});
    set.reset();
    // The TearDown of ObjectLayer does not clear fault plans, so it has to happen here.
    ClearFileFaultPlan();
    EXPECT_FALSE(IsamOkFlag) << "the close failed";
}

TEST_F(ObjectLayer, ALockHeldElsewhereIsReportedOnce)
{
    OpenSecondWorkstation();
    ASSERT_TRUE(b.Lock());
    sleptMs = 0;
    int32_t number = 0;
    EXPECT_FALSE(a.AddRecord(number, MakeRecord("REX", "G1", "C7").data()));
    EXPECT_EQ(IsamErrorCode, isamerr::RetriesExhausted);
    EXPECT_EQ(a.hardErrors, 1);
    EXPECT_EQ(sleptMs, 47 * 64) << "the engine's own wait, no retry on top";
    EXPECT_TRUE(b.Unlock());
    // The failed attempt must leave nothing locked or half done in `a`, or this second try would
    // fail as well.
    EXPECT_TRUE(a.AddRecord(number, MakeRecord("REX", "G1", "C7").data()));
}

TEST_F(ObjectLayer, BusyReadsAreRetriedWithinTheBudget)
{
    OpenSecondWorkstation();
    ASSERT_TRUE(b.Lock());
    sleptMs = 0;
    EXPECT_EQ(a.KeysInIndex(1), 0);
    // A failed count also returns 0, the same as for an empty index, so only the status tells the
    // two apart.
    EXPECT_EQ(IsamErrorCode, isamerr::RetriesExhausted);
    EXPECT_EQ(a.hardErrors, 1);
    // Each attempt waits for the read lock (11 pauses of 64 ms); the retry
    // pauses (64 ms each here) add up to the 768 ms budget.
    EXPECT_EQ(sleptMs, 13 * (11 * 64) + 12 * 64);
    b.Unlock();
}

TEST_F(ObjectLayer, LocksNest)
{
    ASSERT_TRUE(a.Lock());
    ASSERT_TRUE(a.Lock());
    EXPECT_TRUE(a.IsLocked());
    // Locks are counted: after two calls of Lock the first Unlock releases nothing yet.
    a.Unlock();
    EXPECT_TRUE(a.IsLocked());
    a.Unlock();
    EXPECT_FALSE(a.IsLocked());
    ASSERT_TRUE(a.ReadLock());
    EXPECT_TRUE(a.IsReadLocked());
    // A full lock taken over a read lock replaces it. The one Unlock then leaves neither, so a
    // caller who still needs the read lock must take it again.
    ASSERT_TRUE(a.Lock());
    EXPECT_TRUE(a.IsLocked());
    a.Unlock();
    EXPECT_FALSE(a.IsLocked());
    EXPECT_FALSE(a.IsReadLocked());
}

TEST_F(ObjectLayer, RebuildAndReopenKeepsEveryRecord)
{
    std::vector<int32_t> numbers;
    for (int i = 0; i < 30; ++i) {
        int32_t number = 0;
        ASSERT_TRUE(a.AddRecord(number, MakeRecord("N" + std::to_string(i), "G", "C" + std::to_string(i), 300).data()));
        numbers.push_back(number);
    }
    // Deletes every third record, 10 of the 30, which scatters free sections through the file.
    // Each call rebuilds the record exactly as stored, because the delete compares it.
    for (int i = 0; i < 30; i += 3)
        ASSERT_TRUE(a.DeleteRecord(numbers[static_cast<size_t>(i)],
                                   MakeRecord("N" + std::to_string(i), "G", "C" + std::to_string(i), 300).data()));
    a.RebuildAndReopen();
    ASSERT_TRUE(IsamOkFlag) << IsamErrorCode;
    ASSERT_NE(a.Handle(), nullptr);
    EXPECT_TRUE(a.IsNet());
    EXPECT_EQ(a.KeysInIndex(1), 20);
    EXPECT_EQ(a.KeysInIndex(2), 20);
    EXPECT_EQ(a.Handle()->keys[0].firstFree, -1);
    EXPECT_EQ(a.Handle()->keys[0].highest, 20 * 6) << "six sections each, nothing free";
    std::vector<uint8_t> buffer(65520);
    int32_t length = 65520;
    // Looked up by key, since the rebuild closes the gaps and the numbers noted earlier may no
    // longer fit. N1 is not among the deleted, as 1 is no multiple of 3.
    a.GetRecord(Find(a, 1, "N1"), buffer.data(), length);
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + length), MakeRecord("N1", "G", "C1", 300));
}

TEST_F(ObjectLayer, RebuildAndReopenIsRefusedUnderAnotherWorkstationAndForAReadOnlyOpen)
{
    int32_t number = 0;
    ASSERT_TRUE(a.AddRecord(number, MakeRecord("N1", "G", "C1").data()));
    OpenSecondWorkstation();
    const std::vector<uint8_t> before = ReadBytes(name + ".DAT");
    // The rebuild is refused even while `a` holds the lock: it is enough that another workstation
    // has the set open.
    ASSERT_TRUE(a.Lock());
    EXPECT_FALSE(a.RebuildAndReopen());
    a.Unlock();
    // Read from the object, which keeps the code of its last report, rather than from the engine
    // status that Unlock may have changed.
    EXPECT_EQ(a.lastHardErrorCode, isamerr::HeldElsewhere);
    ASSERT_NE(a.Handle(), nullptr) << "left open as it was";
    EXPECT_EQ(Find(a, 1, "N1"), number);
    EXPECT_EQ(ReadBytes(name + ".DAT"), before);

    b.Done();
    TestSet reader;
    // With both other objects closed, the refusal below can only come from the read-only open.
    a.Done();
    ASSERT_TRUE(reader.InitOpen(name, true, true, false, true));
    EXPECT_FALSE(reader.RebuildAndReopen());
    EXPECT_EQ(reader.lastHardErrorCode, isamerr::ReadOnlyFileblock);
    EXPECT_EQ(Find(reader, 1, "N1"), number);
    EXPECT_EQ(ReadBytes(name + ".DAT"), before);
    reader.Done();
}

// Reorganising converts each record through the object's ConvertRec; the
// base operation refuses, and the data file stays as it was.
class Growing : public TestSet {
public:
    // On entry `length` is the size of the old record, on return that of the new one. The record
    // also carries its size as 16 bits at offset 4, so that field must be brought up to date with
    // the ten added bytes.
    bool ConvertRec(const uint8_t* oldRecord, uint8_t* newRecord, int32_t& length) override
    {
        std::copy(oldRecord, oldRecord + length, newRecord);
        std::fill(newRecord + length, newRecord + length + 10, 'z');
        length += 10;
        EncodeFixed16(newRecord + 4, static_cast<uint16_t>(length));
        return true;
    }
};

TEST_F(ObjectLayer, ReorganizeConvertsEveryRecordThroughTheObject)
{
    std::vector<std::vector<uint8_t>> records;
    for (int i = 0; i < 5; ++i) {
        records.push_back(MakeRecord("N" + std::to_string(i), "G", "C" + std::to_string(i), 100 + 40 * i));
        int32_t number = 0;
        ASSERT_TRUE(a.AddRecord(number, records.back().data()));
    }
    a.Done();

    Growing growing;
    // Reorganize takes no file name, so the object has to learn it from an open first; the set is
    // closed again before the run.
    ASSERT_TRUE(growing.InitOpen(name, false, false, false, true));
    growing.Done();
    // Goes from sections of 64 bytes, the fourth argument, to sections of 128. The set stays
    // closed afterwards and is opened anew below.
    growing.Reorganize(128, 3, TestIndexes(), 64, 10);
    ASSERT_TRUE(IsamOkFlag) << IsamErrorCode;
    EXPECT_EQ(CurrentFileblockObject, nullptr) << "restored after the run";
    ASSERT_TRUE(growing.InitOpen(name, false, false, false, true)) << IsamErrorCode;
    EXPECT_EQ(growing.RecordLength(), 128);
    EXPECT_EQ(growing.KeysInIndex(1), 5);
    std::vector<uint8_t> back(65520);
    int32_t length = static_cast<int32_t>(back.size());
    growing.GetRecord(Find(growing, 1, "N4"), back.data(), length);
    std::vector<uint8_t> expected = records[4];
    // The same change as in ConvertRec, made by hand: ten bytes of z at the end and the new size
    // at offset 4.
    expected.resize(expected.size() + 10, 'z');
    EncodeFixed16(expected.data() + 4, static_cast<uint16_t>(expected.size()));
    EXPECT_EQ(std::vector<uint8_t>(back.begin(), back.begin() + length), expected);
    growing.Done();

    const std::vector<uint8_t> data = ReadBytes(name + ".DAT");
    // The current section length is now 128, from the run above. `a` has no conversion of its own,
    // so the base refuses and the run must end before it touches the data file.
    a.Reorganize(256, 3, TestIndexes(), 128, 10);
    EXPECT_EQ(IsamErrorCode, isamerr::ConvertFailed);
    EXPECT_EQ(a.hardErrors, 1);
    EXPECT_EQ(ReadBytes(name + ".DAT"), data);
}

TEST_F(ObjectLayer, InitRebuildMakesTheIndexesAnewAndOpens)
{
    int32_t number = 0;
    ASSERT_TRUE(a.AddRecord(number, MakeRecord("REX", "G1", "").data()));
    // Reuses `number`, which from here on means MAX; the search for C2 at the end relies on that.
    ASSERT_TRUE(a.AddRecord(number, MakeRecord("MAX", "G1", "C2").data()));
    a.Done();
    std::filesystem::remove(name + ".IX");
    TestSet c;
    ASSERT_FALSE(c.InitOpen(name, false, false, false, true)) << "no index file";

    // Works from the data file alone, as the index file is gone. Storing of empty keys must
    // already be off while the indexes are built, or REX would give index 3 a second entry.
    ASSERT_TRUE(c.InitRebuild(name, 64, 3, TestIndexes(), false, false, false, false, true)) << IsamErrorCode;
    EXPECT_FALSE(c.AddEmptyKeys());
    EXPECT_EQ(c.KeysInIndex(1), 2);
    // Both records have G1, and a rebuilt index must keep both entries where duplicates are
    // allowed.
    EXPECT_EQ(c.KeysInIndex(2), 2);
    EXPECT_EQ(c.KeysInIndex(3), 1) << "no entry for the empty key";
    EXPECT_EQ(Find(c, 3, "C2"), number);
    c.Done();
}

} // namespace
