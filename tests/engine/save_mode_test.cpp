#include "engine/file_faults.h"
#include "engine/journal.h"
#include "engine_test_support.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine_test::EngineTest;
using engine_test::Int32At;
using engine_test::ReadBytes;
using engine_test::WriteBytes;

class SaveMode : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        name = folder / "save";
        CreateFileblock(name, 64, 0, BreedIndexes());
        ASSERT_TRUE(IsamOkFlag);
    }
    void TearDown() override
    {
        ClearFileFaultPlan();
        CloseAllFileblocks();
        EngineTest::TearDown();
    }

    Fileblock* Open()
    {
        Fileblock* fb = nullptr;
        OpenFileblock(fb, name, false, false, true, false);
        EXPECT_NE(fb, nullptr) << IsamErrorCode;
        return fb;
    }

    static bool Add(Fileblock* fb, int32_t& number, uint8_t fill = 0)
    {
        std::vector<uint8_t> record(64, fill);
        record[0] = record[1] = record[2] = record[3] = 0;
        return AddDataRecord(*fb, number, record.data());
    }

    std::string name;
};

TEST_F(SaveMode, EachChangeReachesTheFileAndEmptiesTheJournal)
{
    Fileblock* fb = Open();
    int32_t number = 0;
    ASSERT_TRUE(Add(fb, number));
    ASSERT_TRUE(Add(fb, number));
    EXPECT_EQ(ReadBytes(name + ".DIA").size(), 1u);
    std::vector<uint8_t> data = ReadBytes(name + ".DAT");
    EXPECT_EQ(Int32At(data, 8), 2) << "the header is written at once";
    EXPECT_EQ(data[20], 0) << "save mode needs no open marker";
    ASSERT_TRUE(DeleteDataRecord(*fb, 1));
    data = ReadBytes(name + ".DAT");
    EXPECT_EQ(Int32At(data, 0), 1);
    EXPECT_EQ(Int32At(data, 4), 1);
    EXPECT_EQ(ReadBytes(name + ".DIA").size(), 1u);
}

TEST_F(SaveMode, AFailedAddIsRolledBack)
{
    Fileblock* fb = Open();
    int32_t number = 0;
    ASSERT_TRUE(Add(fb, number));
    ASSERT_TRUE(Add(fb, number));
    ASSERT_TRUE(DeleteDataRecord(*fb, 1));

    // Journal write, then the record write fails.
    SetFileFaultPlan({.failWrite = 2});
    EXPECT_FALSE(Add(fb, number));
    EXPECT_EQ(IsamErrorCode, 10001);
    EXPECT_EQ(IsamErrorClass(), 3);
    ClearFileFaultPlan();
    const std::vector<uint8_t> data = ReadBytes(name + ".DAT");
    EXPECT_EQ(Int32At(data, 0), 1) << "record 1 heads the free chain again";
    EXPECT_EQ(Int32At(data, 4), 1);
    EXPECT_EQ(Int32At(data, 64), -1) << "its link restored";
    EXPECT_EQ(fb->keys[0].firstFree, 1);
    ASSERT_TRUE(Add(fb, number));
    EXPECT_EQ(number, 1);
}

TEST_F(SaveMode, JournalsLeftBehindAreReplayedAtOpen)
{
    Fileblock* fb = Open();
    int32_t number = 0;
    ASSERT_TRUE(Add(fb, number));
    CloseFileblock(fb);
    const std::vector<uint8_t> before = ReadBytes(name + ".DAT");

    // A journal holding one header image for an appended record: only the
    // header comes back; the appended bytes may stay beyond it.
    std::vector<uint8_t> journal = {0, 0xE8, 0x03, 0, 0};
    journal.insert(journal.end(), before.begin(), before.begin() + 16);
    journal.insert(journal.end(), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    journal.insert(journal.end(), {0xFE, 0xFF, 0xFF, 0xFF});
    {
        std::ofstream out(name + ".DIA", std::ios::binary);
        out.write(reinterpret_cast<const char*>(journal.data()), static_cast<std::streamsize>(journal.size()));
    }
    WriteBytes(name + ".DAT", 8, {2, 0, 0, 0});
    WriteBytes(name + ".DAT", 128, std::vector<uint8_t>(64, 7));
    fb = Open();
    EXPECT_EQ(fb->keys[0].highest, 1);
    EXPECT_EQ(Int32At(ReadBytes(name + ".DAT"), 8), 1);
    EXPECT_EQ(ReadBytes(name + ".DIA").size(), 1u);
    CloseFileblock(fb);

    // Cut in the middle of a record: replayed as far as it goes.
    journal.resize(journal.size() - 10);
    {
        std::ofstream out(name + ".DIA", std::ios::binary);
        out.write(reinterpret_cast<const char*>(journal.data()), static_cast<std::streamsize>(journal.size()));
    }
    fb = Open();
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(ReadBytes(name + ".DIA").size(), 1u);
    CloseFileblock(fb);

    // A slot area reads as an empty journal.
    {
        std::ofstream out(name + ".DIA", std::ios::binary);
        const char area[] = {0, static_cast<char>(0xD0), 0x07, 0, 0};
        out.write(area, sizeof area);
    }
    fb = Open();
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(ReadBytes(name + ".DIA").size(), 1u);
}

TEST_F(SaveMode, ReadOnlyRefusesAJournal)
{
    {
        std::ofstream out(name + ".DIA", std::ios::binary);
        out.write("\0\xE8\x03", 3);
    }
    Fileblock* fb = nullptr;
    OpenFileblock(fb, name, true, false, false, true);
    EXPECT_EQ(IsamErrorCode, 10440);
}

// Stops an operation at every single write, in a child process, and checks
// that the reopened fileblock holds the records of before or of after.
TEST_F(SaveMode, ACrashAtAnyWriteLeavesBeforeOrAfter)
{
    Fileblock* fb = Open();
    int32_t number = 0;
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(Add(fb, number, static_cast<uint8_t>(i + 1)));
    ASSERT_TRUE(DeleteDataRecord(*fb, 2));
    CloseFileblock(fb);
    const std::vector<uint8_t> start = ReadBytes(name + ".DAT");

    enum Operation { AddReused, AddAppended, Delete };
    int crashPoints = 0;
    for (const Operation operation : {AddReused, AddAppended, Delete}) {
        for (int write = 1;; ++write) {
            {
                std::ofstream out(name + ".DAT", std::ios::binary | std::ios::trunc);
                out.write(reinterpret_cast<const char*>(start.data()), static_cast<std::streamsize>(start.size()));
            }
            std::filesystem::remove(name + ".DIA");
            const pid_t child = ::fork();
            if (child == 0) {
                Fileblock* f = Open();
                int32_t n = 0;
                if (operation == AddAppended)
                    Add(f, n, 9);
                SetFileFaultPlan({.exitAtWrite = write});
                const bool ok = operation == Delete ? DeleteDataRecord(*f, 3) : Add(f, n, 9);
                ::_exit(ok ? 0 : 1);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            const bool crashed = WIFEXITED(status) && WEXITSTATUS(status) == kFaultExitCode;
            fb = Open();
            ASSERT_NE(fb, nullptr);
            const KeyDescriptor d = fb->keys[0];
            // Live records: those not on the free chain.
            std::vector<int32_t> freeList;
            for (int32_t f = d.firstFree; f != -1 && freeList.size() < 10;) {
                freeList.push_back(f);
                f = Int32At(ReadBytes(name + ".DAT"), static_cast<size_t>(f) * 64);
            }
            ASSERT_EQ(static_cast<int32_t>(freeList.size()), d.numberFree) << "write " << write;
            const int live = d.highest - d.numberFree;
            switch (operation) {
            case AddReused: EXPECT_TRUE(live == 3 || live == 4) << write; break;
            case AddAppended: EXPECT_TRUE(live == 4 || live == 5) << write; break;
            case Delete: EXPECT_TRUE(live == 3 || live == 2) << write; break;
            }
            CloseFileblock(fb);
            if (!crashed)
                break;
            ++crashPoints;
        }
    }
    EXPECT_GE(crashPoints, 9);
    std::cout << "crash points tried: " << crashPoints << "\n";
}

} // namespace
