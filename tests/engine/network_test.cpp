#include "engine/dialog_file.h"
#include "engine/network_locks.h"
#include "engine/network_part.h"
#include "engine/random_source.h"
#include "engine/wait_source.h"
#include "engine_test_support.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine_test::EngineTest;
using engine_test::ReadBytes;
using engine_test::WriteBytes;

int32_t sleptMs = 0;
void CountSleep(int32_t ms)
{
    sleptMs += ms;
}

int32_t nextSlot = 1;
int32_t FixedSlot(int32_t, int32_t)
{
    return nextSlot;
}

class NetworkMode : public EngineTest {
protected:
    void SetUp() override
    {
        StartEngine(2, 200);
        SetIsamSleepFunction(CountSleep);
        SetIsamRandomFunction(FixedSlot);
        sleptMs = 0;
        nextSlot = 1;
        name = folder / "net";
        CreateFileblock(name, 256, 6, BreedIndexes());
        ASSERT_TRUE(IsamOkFlag);
    }
    void TearDown() override
    {
        CloseAllFileblocks();
        SetIsamSleepFunction(nullptr);
        SetIsamRandomFunction(nullptr);
        EngineTest::TearDown();
    }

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

    int32_t AddRecord(Fileblock* fb)
    {
        std::vector<uint8_t> record(256, 0);
        int32_t number = 0;
        EXPECT_TRUE(AddDataRecord(*fb, number, record.data())) << IsamErrorCode;
        return number;
    }

    // Runs `body` in a child process (another workstation); its exit code.
    template <typename Body>
    static int InChild(Body body)
    {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(body());
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string name;
};

TEST_F(NetworkMode, SlotSizes)
{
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
    std::vector<Fileblock*> open;
    for (int i = 0; i < 50; ++i)
        open.push_back(Open());
    EXPECT_EQ(OpenError(), 10306);
    EXPECT_EQ(IsamErrorClass(), 2);
    Fileblock* one = open.back();
    CloseFileblock(one);
    EXPECT_NE(Open(), nullptr) << "a closed workstation's slot is free again";
}

TEST_F(NetworkMode, ReadersBlockAWriterWhichGivesUpAfterItsWait)
{
    Fileblock* reader = Open();
    ReadLockFileblock(reader);
    ASSERT_TRUE(IsamOkFlag);
    nextSlot = 2;
    Fileblock* writer = Open();
    LockFileblock(writer);
    EXPECT_EQ(IsamErrorCode, 10330);
    EXPECT_EQ(sleptMs, 47 * 64) << "48 attempts over 3072 ms";
    EXPECT_FALSE(IsFileblockLocked(writer));

    UnlockFileblock(reader);
    LockFileblock(writer);
    EXPECT_TRUE(IsamOkFlag);
    EXPECT_TRUE(IsFileblockLocked(writer));
    sleptMs = 0;
    ReadLockFileblock(reader);
    EXPECT_EQ(IsamErrorCode, 10332);
    EXPECT_EQ(sleptMs, 11 * 64);
}

TEST_F(NetworkMode, WritingNeedsTheWriteLock)
{
    Fileblock* fb = Open();
    DeleteRecord(fb, 1);
    EXPECT_EQ(IsamErrorCode, 10398);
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
    EXPECT_EQ(FileRecordCount(b), 1);

    LockFileblock(a);
    AddRecord(a);
    AddRecord(a);
    EXPECT_EQ(ReadBytes(name + ".DAT")[20], 1) << "the open marker covers the change";
    UnlockFileblock(a);
    EXPECT_EQ(ReadBytes(name + ".DAT")[20], 0);
    EXPECT_EQ(ReadBytes(name + ".DIA")[3 + 2], 0x81) << "B's slot: the data file and 'something changed'";

    EXPECT_EQ(FileRecordCount(b), 3);
    EXPECT_EQ(ReadBytes(name + ".DIA")[3 + 2], 0x00) << "applied and cleared";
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
                  if (!b)
                      return 1;
                  LockFileblock(b);
                  return IsamErrorCode == 10330 ? 0 : 2;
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
    EXPECT_EQ(FileRecordCount(a), 2) << "the other process's record is seen";
}

TEST_F(NetworkMode, TheDialogFileIsNotRemovedOrReplacedUnderOthers)
{
    Fileblock* a = Open();
    DeleteFileblock(name);
    EXPECT_FALSE(IsamOkFlag);
    EXPECT_TRUE(std::filesystem::exists(name + ".DIA"));
    EXPECT_FALSE(DeleteDialogFile(name + ".DIA"));
    EXPECT_TRUE(std::filesystem::exists(name + ".DIA"));
    CreateFileblock(name, 256, 6, BreedIndexes());
    EXPECT_FALSE(IsamOkFlag) << "no new data set over an open one";

    // Removed behind the engine's back: the next open does not start a second one.
    std::filesystem::remove(name + ".DIA");
    nextSlot = 2;
    EXPECT_EQ(OpenError(), 10360);
    EXPECT_FALSE(std::filesystem::exists(name + ".DIA"));
    CloseFileblock(a);
    EXPECT_NE(Open(), nullptr);
}

TEST_F(NetworkMode, ADamagedDialogFileIsRepairedWhenAlone)
{
    Open();
    CloseAllFileblocks();
    WriteBytes(name + ".DIA", 1, {0x34, 0x12});  // neither a slot area nor a journal record
    EXPECT_EQ(OpenError(), 10180);
    WriteBytes(name + ".DIA", 1, {0xE8, 0x03, 0x00});  // a header image cut short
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
    EXPECT_EQ(IsamErrorCode, 10440) << "read-only cannot create the dialog file";
    OpenFileblock(fb, name, false, true, false, true);
    ASSERT_NE(fb, nullptr) << IsamErrorCode;
    EXPECT_FALSE(std::filesystem::exists(name + ".DIA"));
    LockFileblock(fb);
    EXPECT_TRUE(IsamOkFlag);
    EXPECT_FALSE(IsFileblockLocked(fb));
    EXPECT_EQ(FileRecordCount(fb), 1);
}

} // namespace
