/*
 * Lets several workstations share one fileblock and checks their locks, the change marks they
 * leave each other and the repair after a crash. An open that uses locks takes a slot in the
 * dialog file, so two opens in one process, or one here and one in a child process, act as
 * different workstations. A writer changes files under its write lock; the unlock writes the
 * headers and marks the others' slots, and another workstation acts on its mark at its next lock
 * or call. Waiting and the choice of a slot go through replaced functions, which makes both
 * predictable.
 */
#include "engine/btree_check.h"
#include "engine/dialog_file.h"
#include "engine/error_codes.h"
#include "engine/file_faults.h"
#include "engine/file_io.h"
#include "engine/index_keys.h"
#include "engine/network_locks.h"
#include "engine/network_part.h"
#include "engine/random_source.h"
#include "engine/variable_records.h"
#include "engine/wait_source.h"
#include "engine_test_support.h"

namespace {

using engine_test::EngineTest;
using engine_test::InChild;
using engine_test::ReadBytes;
using engine_test::WriteBytes;

// The engine takes a plain function for sleeping, so the total lives outside the fixture. It adds
// up across calls, and a test that measures a second wait has to reset it first.
int32_t networkSleptMs = 0;
void CountNetworkSleep(int32_t ms)
{
    networkSleptMs += ms;
}

// The slot the next open tries first. It stays in force until a test changes it, and a change made
// in a child process does not reach the parent.
int32_t nextSlot = 1;
// Ignores the range it is given, so nextSlot itself has to be a valid slot number.
int32_t FixedSlot(int32_t, int32_t)
{
    return nextSlot;
}

class NetworkMode : public EngineTest {
protected:
    // The replacements are set after the engine starts and before the first open, which already
    // asks for a slot. Creating the fileblock makes no dialog file; the first open that uses locks
    // does.
    void SetUp() override
    {
        StartEngine(2, 200);
        SetIsamSleepFunction(CountNetworkSleep);
        SetIsamRandomFunction(FixedSlot);
        networkSleptMs = 0;
        nextSlot = 1;
        name = folder / "net";
        CreateFileblock(name, 256, 6, BreedIndexes());
        ASSERT_TRUE(IsamOkFlag);
    }
    void TearDown() override
    {
        // Closing comes first, while the replaced sleep is still in place, so a wait during the
        // close costs no real time. The base class finishes last.
        CloseAllFileblocks();
        SetIsamSleepFunction(nullptr);
        SetIsamRandomFunction(nullptr);
        EngineTest::TearDown();
    }

    // The last argument asks for network mode. Callers need not close what they get, since
    // TearDown closes whatever is still open.
    Fileblock* Open(bool saveMode = false)
    {
        Fileblock* fb = nullptr;
        OpenFileblock(fb, name, false, false, saveMode, true);
        EXPECT_NE(fb, nullptr) << IsamErrorCode;
        return fb;
    }

    int32_t OpenError()
    {
        Fileblock* fb = nullptr;
        OpenFileblock(fb, name, false, false, false, true);
        EXPECT_EQ(fb, nullptr);
        return IsamErrorCode;
    }

    // The caller has to hold the write lock, and the 256 bytes have to match the record length
    // given in SetUp.
    int32_t AddRecord(Fileblock* fb)
    {
        std::vector<uint8_t> record(256, 0);
        int32_t number = 0;
        EXPECT_TRUE(AddDataRecord(*fb, number, record.data())) << IsamErrorCode;
        return number;
    }

    // A record of ones but for its first four bytes.
    static std::vector<uint8_t> OnesRecord()
    {
        std::vector<uint8_t> record(256, 1);
        // These are the bytes in which a freed record keeps its link to the next free one.
        std::fill_n(record.begin(), 4, 0);
        return record;
    }

    // The unlock belongs to the job: it writes the header and tells the other workstations, so
    // they can read the record as soon as this returns.
    int32_t AddUnderLock(Fileblock* fb, const std::vector<uint8_t>& record)
    {
        int32_t number = 0;
        LockFileblock(fb);
        EXPECT_TRUE(AddDataRecord(*fb, number, record.data())) << IsamErrorCode;
        UnlockFileblock(fb);
        return number;
    }

    std::string name;
};

TEST_F(NetworkMode, SlotSizes)
{
    // A slot has a bit for the data file, one for each index and one for any change, rounded up to
    // whole bytes: 6 + 2 = 8 bits fit in 1 byte, 7 + 2 = 9 need 2, and 100 + 2 = 102 need 13.
    EXPECT_EQ(SlotSize(6), 1);
    EXPECT_EQ(SlotSize(7), 2);
    EXPECT_EQ(SlotSize(100), 13);
}

TEST_F(NetworkMode, ANewDialogFileHasFiftySlotsAndMarksAllButTheOwn)
{
    nextSlot = 7;
    Fileblock* fb = Open();
    EXPECT_EQ(fb->net->ownSlot, 7);
    EXPECT_EQ(fb->net->workstations, 50);
    const std::vector<uint8_t> dialog = ReadBytes(name + ".DIA");
    // One leading byte, a two-byte number and 51 one-byte slots, 0 to 50, make 54 bytes. A slot of
    // 0xFF has every change bit set, so whoever takes it later reads the headers afresh.
    ASSERT_EQ(dialog.size(), 54u);
    EXPECT_EQ(dialog[1] | (dialog[2] << 8), 2000);
    for (int slot = 0; slot <= 50; ++slot)
        EXPECT_EQ(dialog[3 + static_cast<size_t>(slot)], slot == 7 ? 0x00 : 0xFF) << slot;

    // A second workstation finds the file valid and keeps it.
    nextSlot = 7;
    Fileblock* second = Open();
    EXPECT_EQ(second->net->ownSlot, 6) << "a taken slot makes the next lower one tried";
    EXPECT_EQ(ReadBytes(name + ".DIA"), dialog);
}

TEST_F(NetworkMode, AllSlotsTakenRefusesTheOpen)
{
    // nextSlot stays 1, so from the second open on the search has to go past the lowest slot and
    // continue from the top until the 50 slots are used up.
    std::vector<Fileblock*> open;
    for (int i = 0; i < 50; ++i)
        open.push_back(Open());
    // The refusal is checked in another process, which shows that taken slots are visible beyond
    // the process that holds them.
    EXPECT_EQ(InChild([&] {
                  return OpenError() == isamerr::NoWorkstationSlot && IsamErrorClass() == isamclass::Busy ? 0 : 1;
              }),
              0);
    Fileblock* one = open.back();
    CloseFileblock(one);
    EXPECT_EQ(InChild([&] { return Open() ? 0 : 1; }), 0) << "a closed workstation's slot is free again";
}

TEST_F(NetworkMode, ReadersBlockAWriterWhichGivesUpAfterItsWait)
{
    Fileblock* reader = Open();
    ReadLockFileblock(reader);
    ASSERT_TRUE(IsamOkFlag);
    nextSlot = 2;
    Fileblock* writer = Open();
    LockFileblock(writer);
    EXPECT_EQ(IsamErrorCode, isamerr::WriteLockFailed);
    // There is no sleep after the last attempt, so 48 attempts make 47 waits of 64 ms, 3008 ms in
    // all.
    EXPECT_EQ(networkSleptMs, 47 * 64) << "48 attempts over 3072 ms";
    EXPECT_FALSE(IsFileblockLocked(writer));

    UnlockFileblock(reader);
    LockFileblock(writer);
    EXPECT_TRUE(IsamOkFlag);
    EXPECT_TRUE(IsFileblockLocked(writer));
    // Clears the writer's 3008 ms, so the next total is the reader's alone: 12 attempts with 11
    // waits, 704 ms.
    networkSleptMs = 0;
    ReadLockFileblock(reader);
    EXPECT_EQ(IsamErrorCode, isamerr::ReadLockFailed);
    EXPECT_EQ(networkSleptMs, 11 * 64);
}

TEST_F(NetworkMode, WritingNeedsTheWriteLock)
{
    Fileblock* fb = Open();
    // Record 1 does not exist yet, but the missing lock is reported first. The same call succeeds
    // below, once the record is there and the lock is held.
    DeleteRecord(fb, 1);
    EXPECT_EQ(IsamErrorCode, isamerr::NotWriteLocked);
    LockFileblock(fb);
    AddRecord(fb);
    DeleteRecord(fb, 1);
    EXPECT_TRUE(IsamOkFlag);
    UnlockFileblock(fb);
}

TEST_F(NetworkMode, AnotherWorkstationSeesTheNewHeaderAfterTheUnlock)
{
    Fileblock* a = Open();
    nextSlot = 2;
    Fileblock* b = Open();
    // This call also clears B's slot, which still holds 0xFF from the new dialog file. Without it
    // the mark left by A's change could not be told from the old bits.
    EXPECT_EQ(FileRecordCount(b), 1);

    LockFileblock(a);
    AddRecord(a);
    AddRecord(a);
    EXPECT_EQ(ReadBytes(name + ".DAT")[20], 1) << "the open marker covers the change";
    UnlockFileblock(a);
    EXPECT_EQ(ReadBytes(name + ".DAT")[20], 0);
    // The slots begin at offset 3. With six keys the data file is bit 0 and the any-change bit is
    // 6 + 1 = 7, so the slot reads 0x01 + 0x80 = 0x81.
    EXPECT_EQ(ReadBytes(name + ".DIA")[3 + 2], 0x81) << "B's slot: the data file and 'something changed'";

    // B holds no lock, so the call takes a read lock of its own, finds the mark, reads the header
    // again and clears the slot. Row 0 and two records make 3.
    EXPECT_EQ(FileRecordCount(b), 3);
    EXPECT_EQ(ReadBytes(name + ".DIA")[3 + 2], 0x00) << "applied and cleared";
}

// A record freed under the lock keeps its link in memory; the unlock puts it
// on the disk with the header, so the other workstation's adds follow the
// free chain whole.
TEST_F(NetworkMode, FreedRecordsLinksReachTheDiskAtTheUnlock)
{
    Fileblock* a = Open();
    nextSlot = 2;
    Fileblock* b = Open();
    LockFileblock(a);
    for (int i = 0; i < 3; ++i)
        AddRecord(a);
    // Freeing 2 and then 3 makes the chain 3, 2, end. Only the link of the record freed last is
    // still in memory.
    DeleteRecord(a, 2);
    DeleteRecord(a, 3);
    ASSERT_TRUE(IsamOkFlag) << IsamErrorCode;
    EXPECT_EQ(ReadBytes(name + ".DAT")[3 * 256], 0) << "the last link waits under the lock";
    UnlockFileblock(a);
    EXPECT_EQ(ReadBytes(name + ".DAT")[3 * 256], 2);

    LockFileblock(b);
    // B follows the chain from 3 to 2 and then extends the file with 4. Had the link of record 3
    // stayed at 0 on the disk, B would have found a damaged chain.
    EXPECT_EQ(AddRecord(b), 3);
    EXPECT_EQ(AddRecord(b), 2);
    EXPECT_EQ(AddRecord(b), 4);
    UnlockFileblock(b);
}

// Two opens in one process are two workstations: what one keeps of the data
// file while it holds a lock is let go at the unlock, so the other's change
// in between is read at its next lock; its own changes it reads at once.
// A record of several sections and one that fits in a single section, which
// is overwritten in place.
TEST_F(NetworkMode, DataReadUnderALockIsReadAgainAfterAnotherWorkstationsChange)
{
    Fileblock* a = Open();
    nextSlot = 2;
    Fileblock* b = Open();
    for (const int32_t size : {600, 100}) {
        SCOPED_TRACE(size);
        // Number 0 means add, and the engine fills in the new number; another number overwrites
        // that record. The fill has to differ from 0, because filledWith returns 0 for a failure.
        const auto put = [size](Fileblock* fb, int32_t number, uint8_t fill) {
            std::vector<uint8_t> record(static_cast<size_t>(size), fill);
            std::fill_n(record.begin(), 4, 0);
            if (number == 0)
                AddVariableRecord(fb, number, record.data(), size);
            else
                PutVariableRecord(fb, number, record.data(), size);
            EXPECT_TRUE(IsamOkFlag) << IsamErrorCode;
            return number;
        };
        // The length goes in as the room in the buffer and comes back as the record's size.
        // Looking at the last byte makes the 600-byte record prove that its final section is
        // current too, not just its first.
        const auto filledWith = [size](Fileblock* fb, int32_t number) {
            std::vector<uint8_t> record(700, 0);
            int32_t length = static_cast<int32_t>(record.size());
            GetVariableRecord(fb, number, record.data(), length);
            return IsamOkFlag && length == size ? record[static_cast<size_t>(size) - 1] : 0;
        };
        LockFileblock(b);
        const int32_t number = put(b, 0, 1);
        UnlockFileblock(b);

        ReadLockFileblock(a);
        EXPECT_EQ(filledWith(a, number), 1);
        // The second read under the same lock may be served from memory. It makes sure that A
        // holds something that B's change can make stale.
        EXPECT_EQ(filledWith(a, number), 1);
        UnlockFileblock(a);
        LockFileblock(b);
        put(b, number, 2);
        UnlockFileblock(b);
        ReadLockFileblock(a);
        EXPECT_EQ(filledWith(a, number), 2) << "the other workstation's change, after the next lock";
        UnlockFileblock(a);
        EXPECT_EQ(filledWith(a, number), 2) << "and under the call's own lock";

        // A now changes the record itself. Its reads before and after the change run under one
        // write lock, so there is no unlock between them that would drop what it keeps.
        LockFileblock(a);
        EXPECT_EQ(filledWith(a, number), 2);
        put(a, number, 3);
        EXPECT_EQ(filledWith(a, number), 3) << "its own change, under the same lock";
        UnlockFileblock(a);
        EXPECT_EQ(filledWith(b, number), 3);
    }
}

// A workstation's change may leave only the any-change bit in the others'
// slots (no header changed): the records read before are read again.
TEST_F(NetworkMode, TheAnyChangeBitAloneDropsTheRecordsReadBefore)
{
    Fileblock* a = Open();
    nextSlot = 2;
    Fileblock* b = Open();
    std::vector<uint8_t> record = OnesRecord();
    const int32_t number = AddUnderLock(b, record);

    std::vector<uint8_t> read(record.size());
    ReadLockFileblock(a);
    ASSERT_TRUE(GetDataRecord(*a, number, read.data())) << IsamErrorCode;
    UnlockFileblock(a);
    LockFileblock(b);
    const uint8_t changed = 2;
    // Writes straight to the file, past the engine's record calls, so no header changes and
    // nothing else marks the other slots. Offset 255 is the record's last byte.
    ASSERT_TRUE(IsamWriteAt(b->data, b->RecordPosition(number) + 255, 1, &changed));
    SlotBitmap anything{};
    // With six keys this is bit 7, in byte 7 / 8 = 0 with the value 1 << 7 = 0x80. The data file's
    // bit stays clear, so A gets no hint that a header changed.
    const int bit = b->numberOfKeys + 1;
    anything[static_cast<size_t>(bit / 8)] = static_cast<uint8_t>(1u << (bit % 8));
    ASSERT_TRUE(PublishBitmap(*b, anything));
    UnlockFileblock(b);

    ReadLockFileblock(a);
    ASSERT_TRUE(GetDataRecord(*a, number, read.data())) << IsamErrorCode;
    EXPECT_EQ(read[255], changed);
    UnlockFileblock(a);
}

// A walk in file order reads far ahead of itself; what it reads from there
// is what the file holds, after its own write and after another
// workstation's change between two of its locks.
TEST_F(NetworkMode, AWalkReadingFarAheadSeesEveryChangeOfWhatItReadAhead)
{
    Fileblock* a = Open();
    nextSlot = 2;
    Fileblock* b = Open();
    // Added by the other workstation, so that this one reads them from the file.
    constexpr int32_t kRecords = 600; // several 64 KB blocks of 256-byte records
    LockFileblock(b);
    for (int32_t i = 0; i < kRecords; ++i)
        AddRecord(b);
    UnlockFileblock(b);
    // Returns the record's last byte, or 0xFF when the read fails, a value that no record here
    // holds.
    const auto mark = [](Fileblock* fb, int32_t number) {
        std::vector<uint8_t> record(256);
        return GetDataRecord(*fb, number, record.data()) ? record[255] : uint8_t{0xFF};
    };
    const auto setMark = [](Fileblock* fb, int32_t number, uint8_t value) {
        std::vector<uint8_t> record(256, 0);
        record[255] = value;
        EXPECT_TRUE(PutDataRecord(*fb, number, record.data())) << IsamErrorCode;
    };
    // The ASSERT leaves only this lambda, not the test. The walk has to go in rising order, since
    // that is what starts the reading ahead.
    const auto walkTo = [&](Fileblock* fb, int32_t last) {
        for (int32_t number = 1; number <= last; ++number)
            ASSERT_EQ(mark(fb, number), 0) << number;
    };

    LockFileblock(a);
    // A 64 KB block holds 256 of these records, so record 301 lies in the same block as the end of
    // the walk and may already be in memory when it is changed.
    walkTo(a, 300);
    setMark(a, 301, 2);
    EXPECT_EQ(mark(a, 301), 2) << "its own write, under the same lock";
    UnlockFileblock(a);

    ReadLockFileblock(a);
    // Reads ahead over record 310 once more, now under a read lock, so that B's change after the
    // unlock meets an old copy in A. Stopping at 300 avoids record 301, whose mark is no longer 0.
    walkTo(a, 300);
    UnlockFileblock(a);
    LockFileblock(b);
    setMark(b, 310, 3);
    UnlockFileblock(b);
    ReadLockFileblock(a);
    EXPECT_EQ(mark(a, 310), 3) << "the other workstation's change, at the next lock";
    UnlockFileblock(a);
}

TEST_F(NetworkMode, AnotherWorkstationsNewKeyIsSeenAndTheCursorFindsItsPlace)
{
    // Workstation A runs in other processes; B keeps its cursor here.
    const auto changeInA = [&](const std::vector<std::string>& added, const std::vector<std::string>& deleted) {
        // The child opens, changes and unlocks as its own workstation, and its exit code is 0 when
        // the engine reports success at the end.
        return InChild([&] {
            nextSlot = 2;
            Fileblock* a = Open();
            LockFileblock(a);
            for (const std::string& key : added)
                AddKey(a, 3, 1, key);
            for (const std::string& key : deleted)
                DeleteKey(a, 3, 1, key);
            UnlockFileblock(a);
            return IsamOkFlag ? 0 : 1;
        });
    };
    Fileblock* b = Open();
    ASSERT_EQ(changeInA({"b", "d", "f"}, {}), 0);

    int32_t reference = 0;
    std::string key;
    NextKey(b, 3, reference, key);
    ASSERT_EQ(key, "b");
    NextKey(b, 3, reference, key);
    ASSERT_EQ(key, "d");

    // The cursor stands on "d", which is now deleted, while "e" is new behind it. Starting over
    // would give "b", and going on from an old copy of the page would give "f".
    ASSERT_EQ(changeInA({"e"}, {"d"}), 0);
    NextKey(b, 3, reference, key);
    EXPECT_TRUE(IsamOkFlag);
    EXPECT_EQ(key, "e") << "from the old position, past the deleted key";
    EXPECT_EQ(KeysInIndex(b, 3), 3);
}

TEST_F(NetworkMode, TheCallGuardReportsLockAndAccessFailuresAsRetryable)
{
    Fileblock* a = Open();
    nextSlot = 2;
    Fileblock* b = Open();
    LockFileblock(a);
    AddKey(a, 1, 1, "rex");
    // A reading call waits for its temporary read lock, then gives up.
    EXPECT_EQ(FileRecordCount(b), 0);
    // The result 0 is the sign of failure, since a real count is at least 1. The Busy class tells
    // a caller that trying again later can help.
    EXPECT_EQ(IsamErrorCode, isamerr::HeldElsewhere);
    EXPECT_EQ(IsamErrorClass(), isamclass::Busy);
    EXPECT_EQ(networkSleptMs, 11 * 64);
    UnlockFileblock(a);

    // An undefined failure of a file access in network mode.
    ReadLockFileblock(b);
    SetFileFaultPlan({.failRead = 1});
    int32_t reference = 0;
    FindKey(b, 1, reference, "rex");
    ClearFileFaultPlan();
    EXPECT_EQ(IsamErrorCode, isamerr::LockPreventsAccess);
    // The same call succeeds under the same lock: the failed read left neither the lock nor the
    // fileblock unusable.
    FindKey(b, 1, reference, "rex");
    EXPECT_TRUE(IsamOkFlag);
    EXPECT_EQ(reference, 1);
}

// Save mode in network mode: the journal begins over the slot area, the end
// of each change cuts the dialog file back, the unlock writes the slot area
// back; a journal that a crashed workstation left is replayed by the next
// lock of another one.
TEST_F(NetworkMode, SaveModeJournalsUnderTheWriteLockAndTheNextLockRepairs)
{
    Fileblock* b = Open();
    // The checks run inside the child because the file sizes between lock and unlock can only be
    // seen while A holds the lock. The three results are combined into the exit code.
    EXPECT_EQ(InChild([&] {
                  nextSlot = 2;
                  Fileblock* a = Open(true);
                  LockFileblock(a);
                  const bool slotAreaKept = ReadBytes(name + ".DIA").size() == 54;
                  // AddRecord runs first, as its result is the key's reference, so the journal is
                  // used for two changes before the size is checked. One byte left means that both
                  // were completed.
                  AddKey(a, 3, AddRecord(a), "rex");
                  const bool emptyAfterTheChanges = ReadBytes(name + ".DIA").size() == 1;
                  UnlockFileblock(a);
                  // D0 07 is 2000, low byte first. A's own slot 2 is 0; the rest, B's included,
                  // are marked so that their holders read everything again.
                  std::vector<uint8_t> expected(54, 0xFF);
                  expected[0] = 0;
                  expected[1] = 0xD0;
                  expected[2] = 0x07;
                  expected[3 + 2] = 0;
                  return slotAreaKept && emptyAfterTheChanges && ReadBytes(name + ".DIA") == expected ? 0 : 1;
              }),
              0);
    int32_t reference = 0;
    FindKey(b, 3, reference, "rex");
    EXPECT_TRUE(IsamOkFlag) << "B sees the change";

    const auto crashInTheMiddleOfAnAdd = [&] {
        return InChild([&] {
            nextSlot = 2;
            Fileblock* a = Open(true);
            LockFileblock(a);
            // The journal, then the page is written, and the process dies
            // before the index header.
            SetFileFaultPlan({.exitAtWrite = 4});
            AddKey(a, 3, 1, "max");
            // Reached only if the planned exit did not happen. The callers expect kFaultExitCode,
            // so this value makes them fail.
            return 1;
        });
    };
    const auto expectRepaired = [&] {
        const std::vector<uint8_t> dialog = ReadBytes(name + ".DIA");
        ASSERT_EQ(dialog.size(), 54u);
        EXPECT_EQ(dialog[1] | (dialog[2] << 8), 2000) << "the slot area is back";
        // Only "rex" remains. The half-done add of "max" is undone as a whole: the count, the
        // structure of the index and the search have to agree.
        EXPECT_EQ(KeysInIndex(b, 3), 1);
        EXPECT_EQ(CheckIndexInvariants(*b, 3), "");
        FindKey(b, 3, reference, "max");
        EXPECT_EQ(IsamErrorCode, isamerr::KeyNotFound);
    };
    ASSERT_EQ(crashInTheMiddleOfAnAdd(), kFaultExitCode);
    ASSERT_NE(ReadBytes(name + ".DIA")[1], 0xD0) << "a journal is left";
    // A read lock is enough to start the repair. The second crash below goes through the write
    // lock, so both ways in are covered.
    ReadLockFileblock(b);
    ASSERT_TRUE(IsamOkFlag) << IsamErrorCode;
    expectRepaired();
    UnlockFileblock(b);

    ASSERT_EQ(crashInTheMiddleOfAnAdd(), kFaultExitCode);
    LockFileblock(b);
    ASSERT_TRUE(IsamOkFlag) << IsamErrorCode;
    expectRepaired();
    UnlockFileblock(b);
}

TEST_F(NetworkMode, WorkstationsInOtherProcesses)
{
    Fileblock* a = Open();
    ReadLockFileblock(a);
    // Another process cannot write while A reads, and gives up.
    EXPECT_EQ(InChild([&] {
                  nextSlot = 3;
                  Fileblock* b = nullptr;
                  OpenFileblock(b, name, false, false, false, true);
                  // The exit codes tell failures apart: 1 means that the open failed, 2 that the
                  // lock gave another result than expected.
                  if (!b)
                      return 1;
                  LockFileblock(b);
                  return IsamErrorCode == isamerr::WriteLockFailed ? 0 : 2;
              }),
              0);
    UnlockFileblock(a);
    EXPECT_EQ(InChild([&] {
                  nextSlot = 3;
                  Fileblock* b = nullptr;
                  OpenFileblock(b, name, false, false, false, true);
                  LockFileblock(b);
                  if (!IsamOkFlag)
                      return 1;
                  std::vector<uint8_t> record(256, 0);
                  int32_t number = 0;
                  AddDataRecord(*b, number, record.data());
                  UnlockFileblock(b);
                  CloseFileblock(b);
                  return IsamOkFlag ? 0 : 2;
              }),
              0);
    // Row 0 and the one new record make 2. A has kept its fileblock open throughout and learns of
    // the record through its slot.
    EXPECT_EQ(FileRecordCount(a), 2) << "the other process's record is seen";
}

TEST_F(NetworkMode, TheDialogFileIsNotRemovedOrReplacedUnderOthers)
{
    Fileblock* a = Open();
    const std::vector<uint8_t> dialog = ReadBytes(name + ".DIA");
    // Another process tries to remove or replace what A uses.
    EXPECT_EQ(InChild([&] {
                  DeleteFileblock(name);
                  const bool deleteRefused = !IsamOkFlag;
                  const bool dialogKept = !DeleteDialogFile(name + ".DIA");
                  CreateFileblock(name, 256, 6, BreedIndexes());
                  return deleteRefused && dialogKept && !IsamOkFlag ? 0 : 1;
              }),
              0);
    EXPECT_EQ(ReadBytes(name + ".DIA"), dialog);
    EXPECT_EQ(FileRecordCount(a), 1) << "A's data set is still there";

    // Removed behind the engine's back: the next open does not start a second one.
    std::filesystem::remove(name + ".DIA");
    // A new dialog file would know nothing of A, and the two would then work without seeing each
    // other's locks. The open therefore needs the data set to itself and leaves no new file
    // behind; once A has closed, it succeeds.
    EXPECT_EQ(InChild([&] {
                  nextSlot = 2;
                  return OpenError() == isamerr::RepairNeedsExclusiveUse ? 0 : 1;
              }),
              0);
    EXPECT_FALSE(std::filesystem::exists(name + ".DIA"));
    CloseFileblock(a);
    EXPECT_NE(Open(), nullptr);
}

TEST_F(NetworkMode, ADamagedDialogFileIsRepairedWhenAlone)
{
    // Opening and closing once leaves a valid dialog file for the test to damage.
    Open();
    CloseAllFileblocks();
    WriteBytes(name + ".DIA", 1, {0x34, 0x12}); // neither a slot area nor a journal record
    EXPECT_EQ(OpenError(), isamerr::RepairFailed);
    WriteBytes(name + ".DIA", 1, {0xE8, 0x03, 0x00}); // a header image cut short
    // The record's kind is readable, but its contents end after two bytes. The open accepts this,
    // unlike the unknown kind before, and puts a fresh slot area in its place.
    std::filesystem::resize_file(name + ".DIA", 5);
    Fileblock* fb = Open();
    ASSERT_NE(fb, nullptr);
    const std::vector<uint8_t> dialog = ReadBytes(name + ".DIA");
    EXPECT_EQ(dialog.size(), 54u);
    EXPECT_EQ(dialog[1] | (dialog[2] << 8), 2000);
}

TEST_F(NetworkMode, ReadOnlyWithoutLocksNeedsNoDialogFile)
{
    Fileblock* fb = nullptr;
    OpenFileblock(fb, name, true, false, false, true);
    EXPECT_EQ(IsamErrorCode, isamerr::NoDialogFileReadOnly) << "read-only cannot create the dialog file";
    // The fourth argument opens without locks. This mode takes no slot, so the missing dialog file
    // is no obstacle and none is made.
    OpenFileblock(fb, name, false, true, false, true);
    ASSERT_NE(fb, nullptr) << IsamErrorCode;
    EXPECT_FALSE(std::filesystem::exists(name + ".DIA"));
    // The lock call succeeds without locking anything, so code written for locking also runs in
    // this mode.
    LockFileblock(fb);
    EXPECT_TRUE(IsamOkFlag);
    EXPECT_FALSE(IsFileblockLocked(fb));
    EXPECT_EQ(FileRecordCount(fb), 1);
}

TEST_F(NetworkMode, AReaderWithoutLocksReadsTheRecordAgainAtEveryCall)
{
    Fileblock* writer = Open();
    std::vector<uint8_t> record = OnesRecord();
    const int32_t number = AddUnderLock(writer, record);
    Fileblock* reader = nullptr;
    OpenFileblock(reader, name, false, true, false, true);
    ASSERT_NE(reader, nullptr) << IsamErrorCode;

    std::vector<uint8_t> read(record.size());
    ASSERT_TRUE(GetDataRecord(*reader, number, read.data())) << IsamErrorCode;
    record[255] = 2;
    LockFileblock(writer);
    ASSERT_TRUE(PutDataRecord(*writer, number, record.data())) << IsamErrorCode;
    UnlockFileblock(writer);
    // The reader holds no slot, so nobody can tell it about the change. If it kept the record from
    // the first call, it would still return 1 here.
    ASSERT_TRUE(GetDataRecord(*reader, number, read.data())) << IsamErrorCode;
    EXPECT_EQ(read[255], 2);
}

} // namespace
