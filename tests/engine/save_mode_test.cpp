#include "engine/file_faults.h"
#include "engine/journal.h"
#include "engine_test_support.h"

namespace {

using engine_test::EngineTest;
using engine_test::Int32At;
using engine_test::JournalEmpty;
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

    void WriteDialogFile(const std::vector<uint8_t>& bytes) const
    {
        std::ofstream out(name + ".DIA", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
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
    EXPECT_TRUE(JournalEmpty(ReadBytes(name + ".DIA")));
    std::vector<uint8_t> data = ReadBytes(name + ".DAT");
    EXPECT_EQ(Int32At(data, 8), 2) << "the header is written at once";
    EXPECT_EQ(data[20], 0) << "save mode needs no open marker";
    ASSERT_TRUE(DeleteDataRecord(*fb, 1));
    data = ReadBytes(name + ".DAT");
    EXPECT_EQ(Int32At(data, 0), 1);
    EXPECT_EQ(Int32At(data, 4), 1);
    EXPECT_TRUE(JournalEmpty(ReadBytes(name + ".DIA")));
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

    // A journal holding one header image for an appended record: the header
    // comes back, and the data file is cut after its highest record.
    std::vector<uint8_t> journal = {0, 0xE8, 0x03, 0, 0};
    journal.insert(journal.end(), before.begin(), before.begin() + 16);
    journal.insert(journal.end(), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    journal.insert(journal.end(), {0xFE, 0xFF, 0xFF, 0xFF});
    WriteDialogFile(journal);
    WriteBytes(name + ".DAT", 8, {2, 0, 0, 0});
    WriteBytes(name + ".DAT", 128, std::vector<uint8_t>(64, 7));
    fb = Open();
    EXPECT_EQ(fb->keys[0].highest, 1);
    const std::vector<uint8_t> replayed = ReadBytes(name + ".DAT");
    EXPECT_EQ(std::vector<uint8_t>(replayed.begin(), replayed.begin() + 21),
              std::vector<uint8_t>(before.begin(), before.begin() + 21));
    EXPECT_EQ(replayed.size(), 2 * 64u) << "what the interrupted add appended is cut away";
    EXPECT_TRUE(JournalEmpty(ReadBytes(name + ".DIA")));
    CloseFileblock(fb);

    // Cut in the middle of a record: replayed as far as it goes, here nothing.
    journal.resize(journal.size() - 10);
    WriteDialogFile(journal);
    WriteBytes(name + ".DAT", 8, {2, 0, 0, 0});
    const std::vector<uint8_t> unreplayed = ReadBytes(name + ".DAT");
    fb = Open();
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(ReadBytes(name + ".DAT"), unreplayed);
    EXPECT_TRUE(JournalEmpty(ReadBytes(name + ".DIA")));
    CloseFileblock(fb);

    // A slot area reads as an empty journal.
    WriteDialogFile({0, 0xD0, 0x07, 0, 0});
    fb = Open();
    ASSERT_NE(fb, nullptr);
    EXPECT_TRUE(JournalEmpty(ReadBytes(name + ".DIA")));
}

// A journal with a record the replay cannot take (a type it does not
// know, as the unit mark is to a program that knows only the journals of
// single operations; a place outside its file) is refused whole before
// anything is written; it stays for the next try.
TEST_F(SaveMode, AJournalWithARecordItCannotTakeIsNotReplayedAtAll)
{
    Fileblock* fb = Open();
    int32_t number = 0;
    ASSERT_TRUE(Add(fb, number));
    CloseFileblock(fb);
    const std::vector<uint8_t> data = ReadBytes(name + ".DAT");
    // A header image that would empty the data file, then the bad record.
    std::vector<uint8_t> header = {0xE8, 0x03, 0, 0};
    header.insert(header.end(), 28, 0);
    header.insert(header.end(), {0xFE, 0xFF, 0xFF, 0xFF});
    std::vector<uint8_t> sectionOutside = {0xB9, 0x0B, 9, 0, 0, 0};
    sectionOutside.insert(sectionOutside.end(), 64, 0);
    const struct {
        const char* what;
        std::vector<uint8_t> record;
    } cases[] = {
        {"an unknown type", {0xA0, 0x0F}},
        {"a section outside the data file", sectionOutside},
        {"a page of an index the fileblock lacks", {1, 0, 1, 0}},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.what);
        std::vector<uint8_t> journal = {0};
        journal.insert(journal.end(), header.begin(), header.end());
        journal.insert(journal.end(), bad.record.begin(), bad.record.end());
        WriteDialogFile(journal);
        fb = nullptr;
        OpenFileblock(fb, name, false, false, true, false);
        EXPECT_EQ(fb, nullptr);
        EXPECT_EQ(IsamErrorCode, 10180);
        EXPECT_EQ(ReadBytes(name + ".DAT"), data);
        EXPECT_EQ(ReadBytes(name + ".DIA"), journal);
    }
}

TEST_F(SaveMode, ReadOnlyRefusesAJournal)
{
    WriteDialogFile({0, 0xE8, 0x03});
    Fileblock* fb = nullptr;
    OpenFileblock(fb, name, true, false, false, true);
    EXPECT_EQ(IsamErrorCode, 10440);
}

} // namespace
