/*
 * Runs ReorganizeDataPass on a small data file and judges it by the bytes left on disk. The
 * fixture writes six records through the engine, deletes two, closes the set and keeps the file's
 * bytes. Each test then arranges the .DAT and .SAV files, runs the pass and reads the global
 * IsamOkFlag and IsamErrorCode before another engine call can change them.
 */
#include "engine/error_codes.h"
#include "engine/record_buffers.h"
#include "engine/reorganize.h"
#include "engine_test_support.h"

namespace {

using engine_test::EngineTest;
using engine_test::Int32At;
using engine_test::ReadBytes;

// The progress hook is a plain function without context, so the count lives here and must be
// zeroed before the hook is installed.
int32_t progressCalls = 0;
void StopAfterFirst(int, int32_t, int32_t, int32_t, const uint8_t*)
{
    if (++progressCalls == 1)
        IsamOkFlag = false;
}

class DataPass : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        name = folder / "pass";
        CreateFileblock(name, 32, 0, BreedIndexes());
        Fileblock* fb = nullptr;
        OpenFileblock(fb, name, false, false, false, false);
        ASSERT_NE(fb, nullptr);
        for (uint8_t i = 1; i <= 6; ++i) {
            std::vector<uint8_t> record(32, i);
            // A free record keeps the number of the next free one in these bytes, so a live record
            // holds zero there and its fill starts at byte 4.
            record[0] = record[1] = record[2] = record[3] = 0;
            int32_t number = 0;
            ASSERT_TRUE(AddDataRecord(*fb, number, record.data()));
        }
        DeleteDataRecord(*fb, 2);
        DeleteDataRecord(*fb, 5);
        CloseFileblock(fb);
        original = ReadBytes(name + ".DAT");
    }
    void TearDown() override
    {
        // The hook is global and would otherwise stop the passes of later tests.
        IsamReorganizeProgress = nullptr;
        EngineTest::TearDown();
    }

    void Rebuild() { ReorganizeDataPass(name, 32, 32, KeepRecordsInUse, 0, false); }

    // The fill byte of each record in the data file, in order.
    std::vector<uint8_t> Fills() const
    {
        const std::vector<uint8_t> data = ReadBytes(name + ".DAT");
        std::vector<uint8_t> fills;
        // Slot 0 holds the header, so records start at 1: a file of 160 bytes gives r = 1 to 4,
        // read at bytes 36, 68, 100 and 132.
        for (size_t r = 1; r < data.size() / 32; ++r)
            fills.push_back(data[r * 32 + 4]);
        return fills;
    }

    std::string name;
    std::vector<uint8_t> original;
};

TEST_F(DataPass, DropsFreeRecordsAndLeavesNoChain)
{
    Rebuild();
    ASSERT_TRUE(IsamOkFlag) << IsamErrorCode;
    EXPECT_EQ(Fills(), (std::vector<uint8_t>{1, 3, 4, 6}));
    const std::vector<uint8_t> data = ReadBytes(name + ".DAT");
    // The header starts with the first free record (-1 ends the chain), the number of free ones
    // and the highest record: six less two deleted gives 4.
    EXPECT_EQ(Int32At(data, 0), -1);
    EXPECT_EQ(Int32At(data, 4), 0);
    EXPECT_EQ(Int32At(data, 8), 4);
    EXPECT_EQ(data[16], 0);
    EXPECT_FALSE(std::filesystem::exists(name + ".SAV"));
}

TEST_F(DataPass, DataAndSaveFileTogetherAreRefusedUntouched)
{
    // Copied before the key count at byte 16 changes, so the two files differ and the checks below
    // can tell them apart.
    std::filesystem::copy_file(name + ".DAT", name + ".SAV");
    // A data file with keys is no leftover of a pass.
    engine_test::WriteBytes(name + ".DAT", 16, {6});
    const std::vector<uint8_t> data = ReadBytes(name + ".DAT");
    Rebuild();
    EXPECT_EQ(IsamErrorCode, isamerr::DataAndSaveFile);
    EXPECT_EQ(ReadBytes(name + ".DAT"), data);
    EXPECT_EQ(ReadBytes(name + ".SAV"), original);
}

TEST_F(DataPass, ResumesFromASaveFile)
{
    std::filesystem::rename(name + ".DAT", name + ".SAV");
    Fileblock* fb = nullptr;
    OpenFileblock(fb, name, false, false, false, false);
    EXPECT_EQ(IsamErrorCode, isamerr::SaveFileWithoutData) << "no data set is opened, or created, over a save file";
    EXPECT_EQ(IsamErrorClass(), isamclass::Fatal);

    Rebuild();
    ASSERT_TRUE(IsamOkFlag) << IsamErrorCode;
    EXPECT_EQ(Fills(), (std::vector<uint8_t>{1, 3, 4, 6}));
    EXPECT_FALSE(std::filesystem::exists(name + ".SAV"));
}

TEST_F(DataPass, ALeftoverPartialCopyIsDiscarded)
{
    std::filesystem::rename(name + ".DAT", name + ".SAV");
    // This file has no keys and no records, so the fills expected below can only come from the
    // save file.
    CreateFileblock(name, 32, 0, BreedIndexes()); // what an interrupted pass leaves
    Rebuild();
    ASSERT_TRUE(IsamOkFlag) << IsamErrorCode;
    EXPECT_EQ(Fills(), (std::vector<uint8_t>{1, 3, 4, 6}));
    EXPECT_FALSE(std::filesystem::exists(name + ".SAV"));
}

TEST_F(DataPass, AStoppedPassPutsTheDataFileBack)
{
    progressCalls = 0;
    IsamReorganizeProgress = StopAfterFirst;
    Rebuild();
    EXPECT_EQ(IsamErrorCode, isamerr::ReorganizeAborted);
    EXPECT_EQ(ReadBytes(name + ".DAT"), original);
    EXPECT_FALSE(std::filesystem::exists(name + ".SAV"));
}

TEST_F(DataPass, AnotherWorkstationPreventsThePass)
{
    {
        const engine_test::OtherProcess other([&] { return OpenAsAnotherWorkstation(name); });
        ASSERT_TRUE(other.Held());
        Rebuild();
        EXPECT_EQ(IsamErrorCode, isamerr::HeldElsewhere);
        EXPECT_EQ(IsamErrorClass(), isamclass::Busy);
        EXPECT_FALSE(std::filesystem::exists(name + ".SAV"));
    }
    EXPECT_EQ(ReadBytes(name + ".DAT"), original);
    Rebuild();
    EXPECT_TRUE(IsamOkFlag) << "once it has gone";
}

TEST_F(DataPass, LengthLimits)
{
    ReorganizeDataPass(name, 65521, 32, KeepRecordsInUse, 0, true);
    EXPECT_EQ(IsamErrorCode, isamerr::RecordSectionTooLong);
    ReorganizeDataPass(name, 32, 65536, KeepRecordsInUse, 0, false);
    EXPECT_EQ(IsamErrorCode, isamerr::RecordSectionTooLong);
    // With no save file either, the pass has no source left; a .SAV would make it resume instead.
    std::filesystem::remove(name + ".DAT");
    Rebuild();
    EXPECT_EQ(IsamErrorCode, isamerr::DataFileNotFound);
}

} // namespace
