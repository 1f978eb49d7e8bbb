#include "engine/error_codes.h"
#include "engine/file_faults.h"
#include "engine/index_keys.h"
#include "engine/journal.h"
#include "engine_test_support.h"

#include <cstdio>

namespace {

using engine_test::EngineTest;
using engine_test::Int32At;
using engine_test::JournalEmpty;
using engine_test::ReadBytes;
using engine_test::WriteBytes;

// A journal of `records`, and the highest number of the file its replay
// leaves (0: the journal is refused).
struct JournalCase {
    const char* what;
    std::vector<std::vector<uint8_t>> records;
    int32_t replayedHighest;
};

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

    // The image of the data header as the file holds it, with another
    // highest record number.
    std::vector<uint8_t> DataHeaderImage(int32_t highest) const
    {
        std::vector<uint8_t> image = {0xE8, 0x03, 0, 0};
        const std::vector<uint8_t> data = ReadBytes(name + ".DAT");
        image.insert(image.end(), data.begin(), data.begin() + 16);
        image.insert(image.end(), 12, 0);
        image.insert(image.end(), {0xFE, 0xFF, 0xFF, 0xFF});
        for (size_t i = 0; i < 4; ++i)
            image[12 + i] = static_cast<uint8_t>(static_cast<uint32_t>(highest) >> (8 * i));
        return image;
    }

    // Puts `file` back to `bytes`, writes a journal of `records` and opens
    // in save mode. A refused journal changes nothing and stays for the next
    // open; a replayed one is emptied, and the open fileblock is returned.
    Fileblock* OpenOverJournal(const std::string& file, const std::vector<uint8_t>& bytes,
                               const std::vector<std::vector<uint8_t>>& records, bool refused) const
    {
        WriteBytes(file, 0, bytes);
        std::vector<uint8_t> journal = {0};
        for (const std::vector<uint8_t>& record : records)
            journal.insert(journal.end(), record.begin(), record.end());
        WriteDialogFile(journal);
        Fileblock* fb = nullptr;
        OpenFileblock(fb, name, false, false, true, false);
        if (refused) {
            EXPECT_EQ(fb, nullptr);
            EXPECT_EQ(IsamErrorCode, isamerr::RepairFailed);
            EXPECT_EQ(ReadBytes(file), bytes);
            EXPECT_EQ(ReadBytes(name + ".DIA"), journal);
            // A journal replayed against expectation leaves no open fileblock to the next case.
            if (fb)
                CloseFileblock(fb);
            return nullptr;
        }
        EXPECT_NE(fb, nullptr) << IsamErrorCode;
        EXPECT_TRUE(JournalEmpty(ReadBytes(name + ".DIA")));
        return fb;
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

    // Closed, the journal is the one byte a read-only open accepts.
    CloseFileblock(fb);
    ASSERT_TRUE(IsamOkFlag) << IsamErrorCode;
    EXPECT_EQ(ReadBytes(name + ".DIA").size(), 1U);
    Fileblock* reader = nullptr;
    OpenFileblock(reader, name, true, false, false, false);
    EXPECT_NE(reader, nullptr) << IsamErrorCode;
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
    EXPECT_EQ(IsamErrorCode, isamerr::SaveModeWriteRecord);
    EXPECT_EQ(IsamErrorClass(), isamclass::SaveModeIo);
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
    const std::vector<uint8_t> header = DataHeaderImage(0);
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
        EXPECT_EQ(IsamErrorCode, isamerr::RepairFailed);
        EXPECT_EQ(ReadBytes(name + ".DAT"), data);
        EXPECT_EQ(ReadBytes(name + ".DIA"), journal);
    }
}

// A journal whose unit cannot have left the data header that the data file
// holds belongs to other files (a data set deleted or renamed since): it is
// refused whole. A lone record add may have written one record more, a
// marked unit up to the extent it journaled before writing its header.
TEST_F(SaveMode, AJournalThatCannotBelongToTheFilesIsNotReplayed)
{
    Fileblock* fb = Open();
    int32_t number = 0;
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(Add(fb, number));
    CloseFileblock(fb);
    const std::vector<uint8_t> data = ReadBytes(name + ".DAT");
    const std::vector<uint8_t> unitMark = {0xB8, 0x0B};
    const auto extent = [](int32_t highest) {
        return std::vector<uint8_t>{0xBA, 0x0B, static_cast<uint8_t>(highest), 0, 0, 0};
    };
    const auto headerWithSize = [&](int32_t size) {
        std::vector<uint8_t> image = DataHeaderImage(4);
        image[16] = static_cast<uint8_t>(size);
        return image;
    };
    const JournalCase cases[] = {
        {"a lone add of one record", {DataHeaderImage(4)}, 4},
        {"a lone add that would cut four records", {DataHeaderImage(1)}, 0},
        {"a lone add from a larger data set", {DataHeaderImage(9)}, 0},
        {"a unit within its extent", {unitMark, DataHeaderImage(2), extent(5)}, 2},
        {"a unit that did not reach its header", {unitMark, DataHeaderImage(5)}, 5},
        {"a unit beyond its extent", {unitMark, DataHeaderImage(1), extent(3)}, 0},
        {"a unit without an extent", {unitMark, DataHeaderImage(1)}, 0},
        {"a header of another record length", {headerWithSize(128)}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fb = OpenOverJournal(name + ".DAT", data, c.records, c.replayedHighest == 0);
        if (!fb)
            continue;
        EXPECT_EQ(fb->keys[0].highest, c.replayedHighest);
        EXPECT_EQ(ReadBytes(name + ".DAT").size(), (c.replayedHighest + 1) * 64u);
        CloseFileblock(fb);
        EXPECT_EQ(ReadBytes(name + ".DIA").size(), 1u);
    }
}

// The same for a journal of index changes alone: an index only grows, a
// lone key add by at most a page a level and a new root, and a unit images
// only pages that were there before it.
TEST_F(SaveMode, AJournalOfIndexChangesThatCannotBelongToTheIndexIsNotReplayed)
{
    name = folder / "indexed";
    CreateFileblock(name, 64, 2, BreedIndexes());
    Fileblock* fb = nullptr;
    OpenFileblock(fb, name, false, false, false, false);
    ASSERT_NE(fb, nullptr) << IsamErrorCode;
    for (int i = 0; i < 3000; ++i) {
        char key[6];
        std::snprintf(key, sizeof key, "%05d", i);
        AddKey(fb, 2, i + 1, key);
        ASSERT_TRUE(IsamOkFlag) << IsamErrorCode;
    }
    const int32_t highest = fb->keys[2].highest;
    const int32_t slot = fb->keys[2].slotOffset;
    const int64_t rowSize = fb->rowSize;
    const int keyLength = fb->keys[2].keyLength;
    CloseFileblock(fb);
    ASSERT_GT(highest, 2 * kMaxHeight);
    const std::vector<uint8_t> index = ReadBytes(name + ".IX");

    const std::vector<uint8_t> unitMark = {0xB8, 0x0B};
    const auto header = [&](int32_t before) {
        std::vector<uint8_t> image = {0xE8, 0x03, 2, 0};
        image.insert(image.end(), index.begin() + slot, index.begin() + slot + 28);
        for (size_t i = 0; i < 4; ++i)
            image[12 + i] = static_cast<uint8_t>(static_cast<uint32_t>(before) >> (8 * i));
        image.insert(image.end(), {0xFE, 0xFF, 0xFF, 0xFF});
        return image;
    };
    const auto page = [&](int32_t number) {
        const auto at = index.begin() + number * rowSize + slot;
        const int count = at[0] | (at[1] << 8);
        std::vector<uint8_t> image = {at[0], at[1], 2, 0};
        image.insert(image.end(), at + 4, at + 6 + count * (keyLength + 9));
        for (size_t i = 0; i < 4; ++i)
            image.push_back(static_cast<uint8_t>(static_cast<uint32_t>(number) >> (8 * i)));
        image.insert(image.end(), at + 2, at + 6);
        return image;
    };
    const JournalCase cases[] = {
        {"a lone key change on the index as it is", {page(1), header(highest)}, highest},
        {"a lone key add that split every level", {header(highest - kMaxHeight - 1)}, highest - kMaxHeight - 1},
        {"a lone key add from a smaller index", {header(highest - kMaxHeight - 2)}, 0},
        {"a lone key add from a larger index", {header(highest + 1)}, 0},
        {"a unit that added many keys", {unitMark, header(highest - 2 * kMaxHeight)}, highest - 2 * kMaxHeight},
        {"a page the unit added", {page(highest), header(highest - 1)}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fb = OpenOverJournal(name + ".IX", index, c.records, c.replayedHighest == 0);
        if (!fb)
            continue;
        EXPECT_EQ(fb->keys[2].highest, c.replayedHighest);
        CloseFileblock(fb);
    }
}

TEST_F(SaveMode, ReadOnlyRefusesAJournal)
{
    WriteDialogFile({0, 0xE8, 0x03});
    Fileblock* fb = nullptr;
    OpenFileblock(fb, name, true, false, false, true);
    EXPECT_EQ(IsamErrorCode, isamerr::NoDialogFileReadOnly);
}

} // namespace
