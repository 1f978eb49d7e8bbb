#include "engine/btree_check.h"
#include "engine/error_codes.h"
#include "engine/file_faults.h"
#include "engine/journal.h"
#include "engine/variable_records.h"
#include "engine_test_support.h"
#include "index_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

class SaveModeKeys : public IndexFixture {
protected:
    void TearDown() override
    {
        ClearFileFaultPlan();
        IndexFixture::TearDown();
    }

    void OpenInSaveMode()
    {
        if (fb)
            Close();
        OpenFileblock(fb, name, false, false, true, false);
        ASSERT_NE(fb, nullptr) << IsamErrorCode;
    }

    // Runs `operation` in a child process that dies right after the journal
    // is flushed, and returns the journal it left.
    template <typename Operation>
    std::vector<uint8_t> JournalLeftBy(Operation operation)
    {
        Close();
        const pid_t child = ::fork();
        if (child == 0) {
            OpenFileblock(fb, name, false, false, true, false);
            SetFileFaultPlan({.exitAfterFlush = 1});
            operation();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kFaultExitCode);
        std::ifstream in(FilePath("DIA"), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::vector<uint8_t> PageImage(int index, int32_t page)
    {
        std::vector<uint8_t> packed = StoredPage(index, page);
        const uint16_t m = DecodeFixed16(packed.data());
        const size_t c = 6 + m * (static_cast<size_t>(fb->keys[index].keyLength) + 9);
        std::vector<uint8_t> image(packed.begin(), packed.begin() + static_cast<long>(c));
        EncodeFixed16(image.data(), m);
        EncodeFixed16(image.data() + 2, static_cast<uint16_t>(index));
        for (uint8_t b : Int32Bytes(page))
            image.push_back(b);
        image.insert(image.end(), packed.begin() + 2, packed.begin() + 6);
        return image;
    }

    std::vector<uint8_t> HeaderImage(int index, int32_t link)
    {
        std::vector<uint8_t> image = {0xE8, 0x03, static_cast<uint8_t>(index), 0};
        std::vector<uint8_t> header(28);
        EncodeIndexHeader(fb->keys[index], header.data());
        image.insert(image.end(), header.begin(), header.end());
        for (uint8_t b : Int32Bytes(link))
            image.push_back(b);
        return image;
    }
};

TEST_F(SaveModeKeys, EachKeyChangeEmptiesTheJournal)
{
    Make({{10, false}});
    OpenInSaveMode();
    for (int i = 0; i < 100; ++i)
        Add(1, i, "k" + std::to_string(i * 7919 % 1000));
    EXPECT_TRUE(engine_test::JournalEmpty(engine_test::ReadBytes(FilePath("DIA"))));
    Delete(1, 0, "k0");
    EXPECT_TRUE(engine_test::JournalEmpty(engine_test::ReadBytes(FilePath("DIA"))));
    AddKey(fb, 1, 5, "k919");
    EXPECT_EQ(IsamErrorCode, isamerr::DuplicateKey) << "a duplicate is no input/output failure";
    ExpectSound(1);
}

// With four items a page: a split of a full leaf beside a full sibling,
// whose new page comes from the free chain.
TEST_F(SaveModeKeys, ASplitJournalsTheLeafTheHeaderWithItsLinkAndTheParent)
{
    Make({{4, false}});
    SetItemsPerPage(4);
    // Leave free pages behind.
    for (int i = 10; i < 30; ++i)
        Add(1, 1, "z" + std::to_string(i));
    for (int i = 10; i < 30; ++i)
        Delete(1, 1, "z" + std::to_string(i));
    ASSERT_GE(fb->keys[1].numberFree, 4);
    for (const char* key : {"c", "d", "e", "f", "g", "a", "b", "a1", "a2"})
        Add(1, 1, key);
    ExpectSound(1);
    // Leaves [a a1 a2 b] and [d e f g] under the root [c]: both full.
    const KeyDescriptor before = fb->keys[1];
    const int32_t root = before.root;
    PageBuffer* rootPage = FetchPage(*fb, 1, root);
    ASSERT_NE(rootPage, nullptr);
    ASSERT_EQ(rootPage->Count(), 1);
    const int32_t rightLeaf = rootPage->Child(1);
    const std::vector<uint8_t> leafImage = PageImage(1, rightLeaf);
    const std::vector<uint8_t> rootImage = PageImage(1, root);
    int32_t link = 0;
    {
        std::ifstream in(FilePath("IX"), std::ios::binary);
        in.seekg(fb->PagePosition(1, before.firstFree));
        std::vector<uint8_t> bytes(4);
        in.read(reinterpret_cast<char*>(bytes.data()), 4);
        link = DecodeSigned32(bytes.data());
    }
    std::vector<uint8_t> expected = {0};
    expected.insert(expected.end(), leafImage.begin(), leafImage.end());
    const std::vector<uint8_t> header = HeaderImage(1, link);
    expected.insert(expected.end(), header.begin(), header.end());
    expected.insert(expected.end(), rootImage.begin(), rootImage.end());
    expected.insert(expected.end(), {0xD0, 0x07}); // the end mark

    // What follows the end mark is what the emptied journals left: zeros.
    std::vector<uint8_t> journal = JournalLeftBy([&] { AddKey(fb, 1, 1, "h"); });
    if (journal.size() > expected.size()) {
        EXPECT_TRUE(std::all_of(journal.begin() + static_cast<long>(expected.size()), journal.end(),
                                [](uint8_t b) { return b == 0; }));
        journal.resize(expected.size());
    }
    EXPECT_EQ(journal, expected);
    for (size_t i = 0; i < std::max(journal.size(), expected.size()); ++i)
        if (i >= journal.size() || i >= expected.size() || journal[i] != expected[i]) {
            ADD_FAILURE() << "first difference at " << i << " of " << journal.size() << "/" << expected.size();
            break;
        }

    // The next open replays it: the tree is as it was.
    OpenInSaveMode();
    EXPECT_EQ(fb->keys[1].keyCount, 9);
    EXPECT_EQ(fb->keys[1].numberFree, before.numberFree);
    EXPECT_EQ(fb->keys[1].firstFree, before.firstFree);
    ExpectSound(1);
    int32_t reference = 0;
    FindKey(fb, 1, reference, "h");
    EXPECT_EQ(IsamErrorCode, isamerr::KeyNotFound);
}

// Splits that cascade take several pages from the free chain in one change;
// a crash after their pages were written must still give back every link
// they overwrote.
TEST_F(SaveModeKeys, UndoingACascadeKeepsTheWholeFreeChain)
{
    Make({{4, false}});
    SetItemsPerPage(4);
    for (int i = 100; i < 180; ++i)
        Add(1, 1, "y" + std::to_string(i));
    for (int i = 100; i < 180; ++i)
        Delete(1, 1, "y" + std::to_string(i));
    OpenInSaveMode();
    int cascadesTried = 0;
    for (int i = 100; i < 160 && cascadesTried < 3; ++i) {
        const std::string key = "k" + std::to_string(i);
        Close();
        const std::vector<uint8_t> data = ReadFileBytes("DAT", 0, std::filesystem::file_size(FilePath("DAT")));
        const std::vector<uint8_t> index = ReadFileBytes("IX", 0, std::filesystem::file_size(FilePath("IX")));
        OpenInSaveMode();
        const KeyDescriptor before = fb->keys[1];
        Add(1, 1, key);
        if (before.numberFree - fb->keys[1].numberFree < 2)
            continue;
        ++cascadesTried;
        for (int write = 1;; ++write) {
            Close();
            std::filesystem::resize_file(FilePath("IX"), 0);
            WriteFileBytes("DAT", 0, data);
            WriteFileBytes("IX", 0, index);
            const pid_t child = ::fork();
            if (child == 0) {
                OpenFileblock(fb, name, false, false, true, false);
                SetFileFaultPlan({.exitAtWrite = write});
                AddKey(fb, 1, 1, key);
                ::_exit(0);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            OpenInSaveMode();
            ASSERT_EQ(CheckIndexInvariants(*fb, 1), "") << key << " write " << write;
            if (WEXITSTATUS(status) != kFaultExitCode)
                break;
            if (fb->keys[1].keyCount == before.keyCount)
                EXPECT_EQ(fb->keys[1].numberFree, before.numberFree) << "rolled back whole";
            else
                EXPECT_EQ(fb->keys[1].keyCount, before.keyCount + 1);
        }
    }
    EXPECT_EQ(cascadesTried, 3);
}

// A unit of several calls: its journal opens with the unit mark, which a
// program that knows only the journal of single operations refuses, and the
// whole unit reaches the disk with four flushes: the journal before the
// index pages and headers are written (the data file's new sections lie
// beyond its end and wait for nothing), the index file, the data file, the
// emptied journal.
TEST_F(SaveModeKeys, AUnitOpensItsJournalWithTheMarkAndReachesTheDiskOnce)
{
    Make({{10, false}, {10, true}});
    OpenInSaveMode();
    std::vector<uint8_t> record(100, 7);
    std::fill(record.begin(), record.begin() + 4, 0);
    const auto store = [&](const std::string& key) {
        BeginJournalUnit(fb);
        int32_t number = 0;
        AddVariableRecord(fb, number, record.data(), static_cast<int32_t>(record.size()));
        AddKey(fb, 1, number, key);
        AddKey(fb, 2, number, "group");
        EndJournalUnit(fb);
    };
    const std::vector<uint8_t> journal = JournalLeftBy([&] { store("first"); });
    ASSERT_GE(journal.size(), 7u);
    EXPECT_EQ(DecodeFixed16(journal.data() + 1), kUnitMarkType);
    EXPECT_EQ(DecodeFixed16(journal.data() + 3), kHeaderImageType);
    EXPECT_EQ(DecodeFixed16(journal.data() + 5), 0) << "the data file's header";

    OpenInSaveMode();
    EXPECT_EQ(fb->keys[0].highest, 0) << "the repair cut what the unit appended";
    SetFileFaultPlan({});
    store("second");
    EXPECT_TRUE(IsamOkFlag) << IsamErrorCode;
    EXPECT_EQ(GetFileOpCounts().flushes, 4);
    EXPECT_TRUE(engine_test::JournalEmpty(engine_test::ReadBytes(FilePath("DIA"))));
    EXPECT_EQ(fb->keys[1].keyCount, 1);
    EXPECT_EQ(fb->keys[2].keyCount, 1);
}

} // namespace
