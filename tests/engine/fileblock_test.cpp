/*
 * Creates, opens, changes and closes single-user fileblocks and compares the engine's answers with
 * the raw bytes of the data and index files. The fixture creates and opens a fileblock, adds
 * zeroed records and returns the code of a refused open; a table of damaged headers feeds both the
 * test of the open and the test of reading headers again while open. Engine calls report through
 * the shared IsamOkFlag and IsamErrorCode, so a result has to be checked before the next engine
 * call. The last test unloads the engine and initializes it again, so it closes its fileblock
 * first.
 */
#include "engine/error_codes.h"
#include "engine/fileblock_headers.h"
#include "engine/fileblock_names.h"
#include "engine/free_chain.h"
#include "engine/index_keys.h"
#include "engine/isam.h"
#include "engine_test_support.h"

namespace {

using engine_test::EngineTest;
using engine_test::Int32At;
using engine_test::ReadBytes;
using engine_test::WriteBytes;

class FileblockTest : public EngineTest {
protected:
    // Creating leaves nothing open, so a separate open follows. The checks are EXPECT because
    // ASSERT cannot be used in a function that returns a value: after a failed open the caller
    // gets a null pointer. With the defaults there are 64-byte records and no index. The caller
    // closes the fileblock.
    Fileblock* CreateAndOpen(const std::string& leaf, int32_t recordLength = 64, int keys = 0)
    {
        const std::string name = folder / leaf;
        CreateFileblock(name, recordLength, keys, BreedIndexes());
        EXPECT_TRUE(IsamOkFlag) << IsamErrorCode;
        Fileblock* fb = nullptr;
        OpenFileblock(fb, name, false, false, false, false);
        EXPECT_TRUE(IsamOkFlag) << IsamErrorCode;
        return fb;
    }

    // Takes the buffer size from the open fileblock, so it fits whatever record length the test
    // chose, and returns the number the engine picked. A reused number therefore shows up directly
    // in the result.
    int32_t Add(Fileblock* fb)
    {
        std::vector<uint8_t> record(static_cast<size_t>(fb->RecordLength()), 0);
        int32_t number = 0;
        EXPECT_TRUE(AddDataRecord(*fb, number, record.data())) << IsamErrorCode;
        return number;
    }

    // A refused open has to leave the pointer null, so there is nothing to close before the next
    // try.
    int32_t OpenError(const std::string& name)
    {
        Fileblock* fb = nullptr;
        OpenFileblock(fb, name, false, false, false, false);
        EXPECT_EQ(fb, nullptr);
        return IsamErrorCode;
    }
};

TEST_F(FileblockTest, NewBreedLayoutIsExactToTheByte)
{
    const std::string name = folder / "breed";
    CreateFileblock(name, 256, 6, BreedIndexes());
    ASSERT_TRUE(IsamOkFlag) << IsamErrorCode;

    const std::vector<uint8_t> data = ReadBytes(name + ".DAT");
    ASSERT_EQ(data.size(), 256u);
    // Numbers are stored low byte first: the record length 256 is 00 01 at offset 12 and the key
    // count 6 is at offset 16. Offset 20 is the open marker, 0 in a file that nobody is changing.
    const std::vector<uint8_t> head = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0,    0, 0, 0, 0, 0,
                                       0,    0x00, 0x01, 0,    0, 0x06, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.begin() + 21), head);
    EXPECT_EQ(std::count(data.begin() + 21, data.end(), 0), 256 - 21);

    const std::vector<uint8_t> index = ReadBytes(name + ".IX");
    // The index file starts with one page-sized header per index, so its size is the sum of the
    // page sizes: 2 * 2982 + 4 * 874 = 9460.
    ASSERT_EQ(index.size(), 9460u);
    // A page takes 6 bytes plus 62 items of key length + 9 bytes: 6 + 62 * (39 + 9) = 2982 and 6 +
    // 62 * (5 + 9) = 874.
    const int32_t pageSizes[] = {2982, 874, 2982, 874, 874, 874};
    const uint8_t duplicates[] = {0, 1, 0, 1, 1, 0};
    size_t slot = 0;
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k + 1);
        std::vector<uint8_t> expected(28, 0);
        for (int b = 0; b < 4; ++b)
            expected[static_cast<size_t>(b)] = 0xFF;
        // The page size is split low byte first: 2982 is 0x0BA6, giving A6 0B.
        expected[12] = static_cast<uint8_t>(pageSizes[k]);
        expected[13] = static_cast<uint8_t>(pageSizes[k] >> 8);
        expected[20] = duplicates[k];
        expected[26] = 62;
        EXPECT_EQ(
            std::vector<uint8_t>(index.begin() + static_cast<long>(slot), index.begin() + static_cast<long>(slot) + 28),
            expected);
        EXPECT_EQ(std::count(index.begin() + static_cast<long>(slot) + 28,
                             index.begin() + static_cast<long>(slot) + pageSizes[k], 0),
                  pageSizes[k] - 28);
        // The next header begins where this page-sized slot ends, so index 2 is at 2982 and index
        // 3 at 2982 + 874 = 3856.
        slot += static_cast<size_t>(pageSizes[k]);
    }
}

TEST_F(FileblockTest, CreateChecksItsArguments)
{
    IsamIndDescr keys{};
    keys[0] = {40, 0};
    keys[1] = {10, 1};
    // The cases sit on both sides of the limits: 21 and 22 for the record length, 0 and 41 for the
    // second key's length, whose upper limit of 40 is used by the first key. The accepted two-key
    // case comes last because the size check after the loop reads the files it leaves.
    struct Case {
        int32_t recordLength;
        int numberOfKeys;
        uint8_t secondKeyLength;
        int32_t code;
    } cases[] = {
        {21, 0, 10, isamerr::BadRecordLength}, {22, 0, 10, 0},
        {22, 101, 10, isamerr::BadKeyCount},   {64, 2, 0, isamerr::BadKeyLength},
        {64, 2, 41, isamerr::BadKeyLength},    {64, 2, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recordLength * 1000 + c.numberOfKeys);
        keys[1].keyLength = c.secondKeyLength;
        CreateFileblock(folder / "args", c.recordLength, c.numberOfKeys, keys);
        EXPECT_EQ(IsamErrorCode, c.code);
    }
    // The last case: 3044 + 1184 bytes a row, exactly one row.
    EXPECT_EQ(ReadBytes(folder / "args.IX").size(), 4228u);

    // A refused create leaves the existing files alone.
    keys[1].keyLength = 0;
    CreateFileblock(folder / "args", 64, 2, keys);
    EXPECT_EQ(ReadBytes(folder / "args.IX").size(), 4228u);

    // Without keys only the data file is made, here with the shortest accepted record.
    CreateFileblock(folder / "plain", 22, 0, keys);
    EXPECT_TRUE(IsamFileExists(folder / "plain.DAT"));
    EXPECT_FALSE(IsamFileExists(folder / "plain.IX"));
}

TEST_F(FileblockTest, RecordNumbersAreReusedThroughTheFreeChain)
{
    Fileblock* fb = CreateAndOpen("records");
    // The count includes row 0, which holds the header, so an empty data file counts 1 and three
    // records make 4.
    EXPECT_EQ(FileRecordCount(fb), 1);
    EXPECT_EQ(Add(fb), 1);
    EXPECT_EQ(Add(fb), 2);
    EXPECT_EQ(Add(fb), 3);
    DeleteRecord(fb, 2);
    ASSERT_TRUE(IsamOkFlag);
    // Descriptor 0 belongs to the data file, and the indexes use the descriptors from 1 on. Its
    // firstFree is -1 when the free chain is empty.
    EXPECT_EQ(fb->keys[0].numberFree, 1);
    EXPECT_EQ(Add(fb), 2);
    EXPECT_EQ(fb->keys[0].numberFree, 0);
    EXPECT_EQ(fb->keys[0].firstFree, -1);
    EXPECT_EQ(FileRecordCount(fb), 4);

    // Both ends of the range are tried: 0 is the header's row, and 4 is one past the highest
    // record, 3.
    for (const int32_t bad : {0, 4}) {
        DeleteRecord(fb, bad);
        EXPECT_EQ(IsamErrorCode, isamerr::BadRecordToDelete) << bad;
    }
    std::vector<uint8_t> record(64, 0);
    EXPECT_FALSE(PutDataRecord(*fb, 0, record.data()));
    EXPECT_EQ(IsamErrorCode, isamerr::WriteRecordZero);
    CloseFileblock(fb);
    EXPECT_TRUE(IsamOkFlag);
}

TEST_F(FileblockTest, OpenMarkerCoversChangesUntilTheHeaderIsWritten)
{
    Fileblock* fb = CreateAndOpen("marker");
    const std::string data = folder / "marker.DAT";
    EXPECT_EQ(ReadBytes(data)[20], 0);
    Add(fb);
    Add(fb);
    // The marker reaches the disk with the changes, while the header on disk still says that the
    // highest record is 0. That gap is what the marker warns the next open about.
    EXPECT_EQ(ReadBytes(data)[20], 1);
    EXPECT_EQ(Int32At(ReadBytes(data), 8), 0) << "the header is written at close";
    CloseFileblock(fb);
    EXPECT_EQ(ReadBytes(data)[20], 0);
    EXPECT_EQ(Int32At(ReadBytes(data), 8), 2);

    // Setting the marker in a closed file imitates a process that ended before it wrote its
    // header. The open cannot rely on such a header and asks for a reindex.
    WriteBytes(data, 20, {1});
    EXPECT_EQ(OpenError(folder / "marker"), isamerr::NeedsReindex);
}

TEST_F(FileblockTest, DamagedFreeChainsAreRefused)
{
    Fileblock* fb = CreateAndOpen("chain");
    Add(fb);
    Add(fb);
    Add(fb);
    DeleteRecord(fb, 2);
    // Record 2 already heads the free chain. Freeing it again would make it its own successor, so
    // the call is refused and the free count stays 1.
    DeleteRecord(fb, 2);
    EXPECT_EQ(IsamErrorCode, isamerr::Damaged) << "freeing a record twice";
    EXPECT_EQ(fb->keys[0].numberFree, 1);
    ASSERT_TRUE(WritePendingLink(*fb)); // on the disk, as the header's write leaves it

    // The first four bytes of a free record name the next free one, and -1 ends the chain. With 3
    // as the highest record, 2 points to itself, 0 is the header's row, 4 lies past the end and -2
    // is no end mark. The valid -1 comes last because it uses up the free record; the refused
    // links leave it for the next case.
    struct Case {
        int32_t link;
        int32_t code;
    } cases[] = {
        {2, isamerr::Damaged}, {0, isamerr::Damaged}, {4, isamerr::Damaged}, {-2, isamerr::Damaged}, {-1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // Record 2 starts at 2 * 64 = 128, and the link is written low byte first, so -2 becomes
        // FE FF FF FF.
        WriteBytes(folder / "chain.DAT", 2 * 64,
                   {static_cast<uint8_t>(c.link), static_cast<uint8_t>(c.link >> 8), static_cast<uint8_t>(c.link >> 16),
                    static_cast<uint8_t>(c.link >> 24)});
        fb->sections.Drop(); // damage behind the engine's back, seen as a new open would see it
        int32_t number = 0;
        std::vector<uint8_t> record(64, 0);
        EXPECT_EQ(AddDataRecord(*fb, number, record.data()), c.code == 0);
        EXPECT_EQ(IsamErrorCode, c.code);
        if (c.code == 0)
            EXPECT_EQ(number, 2);
        else
            EXPECT_EQ(fb->keys[0].firstFree, 2) << "nothing taken";
        ClearIsamStatus();
    }
    CloseFileblock(fb);
}

TEST_F(FileblockTest, NamesSplitIntoTheirFiles)
{
    // A semicolon separates the data, index and save names. A missing index or save name falls
    // back to the data name, and the dialog file follows the data file in these cases. Only an
    // extension in the last part of the path is replaced: set.cfg becomes set.DAT, while the dot
    // in the folder x.y stays, with either kind of slash.
    struct Case {
        std::string name;
        std::string data, index, dialog, save;
    } cases[] = {
        {"a;b", "a.DAT", "b.IX", "a.DIA", "a.SAV"},
        {"a;b;c", "a.DAT", "b.IX", "a.DIA", "c.SAV"},
        {"c:\\x.y\\data", "c:\\x.y\\data.DAT", "c:\\x.y\\data.IX", "c:\\x.y\\data.DIA", "c:\\x.y\\data.SAV"},
        {"/home/u/x.y/data", "/home/u/x.y/data.DAT", "/home/u/x.y/data.IX", "/home/u/x.y/data.DIA",
         "/home/u/x.y/data.SAV"},
        {"/home/u/set.cfg", "/home/u/set.DAT", "/home/u/set.IX", "/home/u/set.DIA", "/home/u/set.SAV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileblockNames names = SplitFileblockName(c.name);
        EXPECT_EQ(WithExtension(names.dataBase, kDataExtension), c.data);
        EXPECT_EQ(WithExtension(names.indexBase, kIndexExtension), c.index);
        EXPECT_EQ(WithExtension(names.dataBase, kDialogExtension), c.dialog);
        EXPECT_EQ(WithExtension(names.saveBase, kSaveExtension), c.save);
    }
}

TEST_F(FileblockTest, FilesCreatedInUpperCaseOpenInLowerCase)
{
    CreateFileblock(folder / "X", 256, 6, BreedIndexes());
    Fileblock* fb = nullptr;
    // Where the file system tells upper from lower case, the path as given does not exist, so the
    // open has to find the files under their other spelling.
    OpenFileblock(fb, folder / "x", false, false, false, false);
    ASSERT_NE(fb, nullptr) << IsamErrorCode;
    EXPECT_EQ(IndexCount(fb), 6);
    EXPECT_EQ(RecordLength(fb), 256);
    CloseFileblock(fb);
}

// Damaged headers of a breed layout (index 2 begins at 2982), with the open's
// code for each and whether reading the header again while open refuses it.
struct HeaderDamage {
    const char* what;
    std::string extension;
    // Counted from the start of the file, so an entry for index 2 adds the field's place in the
    // header to 2982.
    int64_t offset;
    std::vector<uint8_t> bytes;
    int32_t openCode;
    // When true, the second reading reports Damaged, whatever code the open gives for the same
    // bytes.
    bool refusedWhenReadAgain;
};

// Page sizes are checked by working back to a key length: 0x0C22 is 3106, (3106 - 6) / 62 = 50 and
// 50 - 9 = 41, one above the limit of 40. For 2983 the division leaves a remainder.
const HeaderDamage kHeaderDamages[] = {
    {"too many keys", ".DAT", 16, {101}, isamerr::TooManyKeys, false}, // read again, the key count is not looked at
    {"record length below 22", ".DAT", 12, {0, 0}, isamerr::NeedsReindex, true},
    {"negative highest record", ".DAT", 8, {0xFF, 0xFF, 0xFF, 0xFF}, isamerr::NeedsReindex, true},
    {"highest record leaves no room", ".DAT", 8, {0xFF, 0xFF, 0xFF, 0x7F}, isamerr::NeedsReindex, true},
    {"more free records than records", ".DAT", 4, {1}, isamerr::NeedsReindex, true},
    {"negative highest page", ".IX", 2982 + 8, {0xFF, 0xFF, 0xFF, 0xFF}, isamerr::NeedsReindex, true},
    {"negative key count", ".IX", 2982 + 22, {0xFF, 0xFF, 0xFF, 0xFF}, isamerr::NeedsReindex, true},
    {"63 items per page", ".IX", 2982 + 26, {63, 0}, isamerr::TooManyItemsPerPage, true},
    {"page size of no whole key length", ".IX", 2982 + 12, {0xA7, 0x0B}, isamerr::BadPageSize, true}, // 2983
    {"key length 41", ".IX", 2982 + 12, {0x22, 0x0C}, isamerr::BadMaxKeyLength, true},                // 6 + 62 * 50
};

TEST_F(FileblockTest, DamagedHeadersAreRefusedAtOpen)
{
    const std::string name = folder / "headers";
    for (const HeaderDamage& p : kHeaderDamages) {
        SCOPED_TRACE(p.what);
        // Creating the files anew removes the damage of the round before, so a code belongs to one
        // entry alone.
        CreateFileblock(name, 256, 6, BreedIndexes());
        WriteBytes(name + p.extension, p.offset, p.bytes);
        EXPECT_EQ(OpenError(name), p.openCode);
    }

    CreateFileblock(name, 256, 6, BreedIndexes());
    WriteBytes(name + ".IX", 2982 + 26, {0, 0});
    Fileblock* fb = nullptr;
    OpenFileblock(fb, name, false, false, false, false);
    ASSERT_NE(fb, nullptr) << IsamErrorCode;
    EXPECT_EQ(fb->keys[2].itemsPerPage, 62) << "0 items per page reads as 62";
    CloseFileblock(fb);

    // The order matters: with the data file still there, a missing index calls for a reindex; once
    // the data file is gone too, there is no fileblock to find.
    std::filesystem::remove(name + ".IX");
    EXPECT_EQ(OpenError(name), isamerr::NeedsReindex);
    std::filesystem::remove(name + ".DAT");
    EXPECT_EQ(OpenError(name), isamerr::FileNotFound);
}

// Headers read again while the fileblock is open (another workstation's
// change, a repaired journal) are checked as at the open, and cannot change
// the sizes that records and pages are read and written by. No page is ever
// numbered 0: that row holds the index headers.
TEST_F(FileblockTest, HeadersReadAgainAreCheckedLikeAtOpen)
{
    Fileblock* fb = CreateAndOpen("again", 256, 6);
    const std::string name = folder / "again";
    for (const HeaderDamage& p : kHeaderDamages) {
        SCOPED_TRACE(p.what);
        const std::string file = name + p.extension;
        // The whole file is kept and written back at the end of the round, because the fileblock
        // stays open and the next entry needs sound headers.
        const std::vector<uint8_t> before = ReadBytes(file);
        WriteBytes(file, p.offset, p.bytes);
        ClearIsamStatus();
        EXPECT_EQ(p.extension == ".DAT" ? ReadDataHeader(*fb) : ReadIndexHeader(*fb, 2), !p.refusedWhenReadAgain);
        EXPECT_EQ(IsamErrorCode, p.refusedWhenReadAgain ? isamerr::Damaged : 0);
        // These hold for accepted and refused headers alike: a refused reading must not leave half
        // of its values in the descriptors.
        EXPECT_EQ(fb->keys[0].size, 256);
        EXPECT_EQ(fb->keys[0].highest, 0);
        EXPECT_EQ(fb->keys[2].size, 874);
        EXPECT_EQ(fb->keys[2].itemsPerPage, 62);
        WriteBytes(file, 0, before);
    }

    // A header that a repair put back from a damaged journal.
    fb->keys[2].highest = -1;
    AddKey(fb, 2, 1, "K");
    EXPECT_EQ(IsamErrorCode, isamerr::Damaged);
    CloseFileblock(fb);
    const std::vector<uint8_t> headers = ReadBytes(name + ".IX");
    EXPECT_EQ(Int32At(headers, 2982 + 12), 874) << "no page was written over the row of index headers";
}

// A deep folder gives a name far longer than 128 characters; a name cut
// short would reach another file or none.
TEST_F(FileblockTest, LongNamesAreNeverCutShort)
{
    // A round adds 61 characters, so the path ends at 300 or a little more, while a single folder
    // name stays at 60.
    std::string deep = folder.path();
    while (deep.size() < 300)
        deep += "/" + std::string(60, 'f');
    std::filesystem::create_directories(deep);
    const std::string name = deep + "/set";
    CreateFileblock(name, 64, 1, BreedIndexes());
    ASSERT_TRUE(IsamOkFlag) << IsamErrorCode;
    Fileblock* fb = nullptr;
    OpenFileblock(fb, name, false, false, false, false);
    ASSERT_NE(fb, nullptr) << IsamErrorCode;
    EXPECT_EQ(fb->data.name, name + ".DAT");
    EXPECT_EQ(fb->index.name, name + ".IX");
    CloseFileblock(fb);
    DeleteFileblock(name);
    EXPECT_TRUE(IsamOkFlag) << IsamErrorCode;
    // An empty folder shows that both files were deleted under their full names and that no other
    // file was left beside them.
    EXPECT_TRUE(std::filesystem::is_empty(deep));
}

TEST_F(FileblockTest, CallGuardChecks)
{
    Fileblock* fb = CreateAndOpen("guard", 256, 6);
    CloseFileblock(fb);
    OpenFileblock(fb, folder / "guard", true, false, false, false);
    ASSERT_NE(fb, nullptr);
    // Record 1 does not exist, yet the code is the one for read-only: the guard looks at the
    // access mode before the record number.
    DeleteRecord(fb, 1);
    EXPECT_EQ(IsamErrorCode, isamerr::ReadOnlyFileblock);

    Fileblock bogus;
    DeleteRecord(&bogus, 1);
    EXPECT_EQ(IsamErrorCode, isamerr::InvalidFileblock);
    // A failed count returns 0, which no real count can be, because row 0 is included.
    EXPECT_EQ(FileRecordCount(nullptr), 0);
    EXPECT_EQ(IsamErrorCode, isamerr::InvalidFileblock);
    CloseFileblock(fb);

    UnloadIsamEngine();
    CreateFileblock(folder / "late", 64, 0, BreedIndexes());
    EXPECT_EQ(IsamErrorCode, isamerr::NotInitialized);
    // InitIsamEngine returns the number of page buffers it got, or 0 when it refuses. Seven are
    // too few and eight are enough; a refused call leaves the engine unloaded, so the next one can
    // still succeed.
    EXPECT_EQ(InitIsamEngine(0, 7), 0);
    EXPECT_EQ(IsamErrorCode, isamerr::TooFewPageBuffersAsked);
    EXPECT_EQ(InitIsamEngine(3, 8), 0);
    EXPECT_EQ(IsamErrorCode, isamerr::BadNetworkType);
    EXPECT_EQ(InitIsamEngine(2, 8), 8);
    EXPECT_EQ(InitIsamEngine(2, 8), 0);
    EXPECT_EQ(IsamErrorCode, isamerr::AlreadyInitialized);
}

} // namespace
