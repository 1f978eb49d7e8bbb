#include "engine/btree_check.h"
#include "engine/file_faults.h"
#include "engine/journal.h"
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
    EXPECT_EQ(std::filesystem::file_size(FilePath("DIA")), 1u);
    Delete(1, 0, "k0");
    EXPECT_EQ(std::filesystem::file_size(FilePath("DIA")), 1u);
    AddKey(fb, 1, 5, "k919");
    EXPECT_EQ(IsamErrorCode, 10230) << "a duplicate is no input/output failure";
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

    const std::vector<uint8_t> journal = JournalLeftBy([&] { AddKey(fb, 1, 1, "h"); });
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
    EXPECT_EQ(IsamErrorCode, 10200);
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

// Stops each key change at every single write and checks that the reopened
// index holds the keys of before or of after, its free chain sound.
TEST_F(SaveModeKeys, ACrashAtAnyWriteLeavesBeforeOrAfter)
{
    Make({{8, false}, {6, true}});
    OpenInSaveMode();
    for (int i = 0; i < 200; ++i) {
        Add(1, i, "n" + std::to_string(i * 37 % 200));
        Add(2, i, "d" + std::to_string(i % 7));
    }
    Close();
    std::vector<std::vector<uint8_t>> start;
    for (const char* extension : {"DAT", "IX"}) {
        std::ifstream in(FilePath(extension), std::ios::binary);
        start.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    struct Change {
        const char* what;
        bool add;
        int index;
        int32_t reference;
        std::string key;
    } changes[] = {
        {"add splitting", true, 1, 500, "n1000"},
        {"delete merging", false, 1, 0, "n0"},
        {"add duplicate key", true, 2, 500, "d3"},
        {"delete duplicate key", false, 2, 3, "d3"},
    };
    int crashPoints = 0;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        for (int write = 1;; ++write) {
            for (size_t f = 0; f < 2; ++f) {
                std::ofstream out(FilePath(f == 0 ? "DAT" : "IX"), std::ios::binary | std::ios::trunc);
                out.write(reinterpret_cast<const char*>(start[f].data()), static_cast<std::streamsize>(start[f].size()));
            }
            std::filesystem::remove(FilePath("DIA"));
            const pid_t child = ::fork();
            if (child == 0) {
                OpenFileblock(fb, name, false, false, true, false);
                // Make the change deep enough to cascade.
                for (int i = 0; change.add && change.index == 1 && i < 40; ++i)
                    AddKey(fb, 1, 1000 + i, "n2" + std::to_string(i));
                for (int i = 1; !change.add && change.index == 1 && i < 60; ++i)
                    DeleteKey(fb, 1, 0, "n" + std::to_string(i));
                SetFileFaultPlan({.exitAtWrite = write});
                if (change.add)
                    AddKey(fb, change.index, change.reference, change.key);
                else
                    DeleteKey(fb, change.index, change.reference, change.key);
                ::_exit(IsamOkFlag ? 0 : 1);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            const bool crashed = WIFEXITED(status) && WEXITSTATUS(status) == kFaultExitCode;
            ASSERT_TRUE(crashed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << write;
            OpenInSaveMode();
            EXPECT_EQ(CheckIndexInvariants(*fb, 1), "") << write;
            EXPECT_EQ(CheckIndexInvariants(*fb, 2), "") << write;
            int32_t reference = 0;
            FindKeyAndRef(fb, change.index, reference = change.reference,
                          *std::make_unique<std::string>(change.key), 0);
            const bool present = IsamOkFlag;
            if (!crashed) {
                EXPECT_EQ(present, change.add) << "the change itself completed";
            }
            Close();
            if (!crashed)
                break;
            ++crashPoints;
        }
    }
    EXPECT_GE(crashPoints, 8);
    std::cout << "crash points tried: " << crashPoints << "\n";
}

} // namespace
