// Damaged index files are read safely: each damage gives 10170, never a read
// outside a buffer or an endless walk.
#include "engine/error_codes.h"
#include "index_fixture.h"

#include <functional>

namespace {

std::string K(int i)
{
    return "K" + std::to_string(1000 + i);
}

class BtreeDamageTest : public IndexFixture {
protected:
    // Pages 1 (keys 1..31) and 2 (33..63) under the root, page 3 (32).
    void MakeThreePages()
    {
        Make({{10, false}});
        for (int i = 1; i <= 63; ++i)
            Add(1, i, K(i));
        ASSERT_EQ(fb->keys[1].root, 3);
        rowSize = fb->rowSize;
        Close();
    }

    int64_t PageOffset(int32_t page) const { return int64_t{page} * rowSize; }

    // Every kind of call that goes down the leftmost path fails with 10170.
    void ExpectEveryReadDamaged()
    {
        Open();
        int32_t reference = 0;
        FindKey(fb, 1, reference, K(0));
        EXPECT_EQ(IsamErrorCode, isamerr::Damaged) << "find";
        std::string key;
        for (int i = 0; i < 70 && IsamOkFlag; ++i)
            NextKey(fb, 1, reference, key);
        EXPECT_EQ(IsamErrorCode, isamerr::Damaged) << "walk";
        AddKey(fb, 1, 0, K(0));
        EXPECT_EQ(IsamErrorCode, isamerr::Damaged) << "add";
        DeleteKey(fb, 1, 0, K(0));
        EXPECT_EQ(IsamErrorCode, isamerr::Damaged) << "delete";
    }

    int32_t rowSize = 0;
};

struct PageDamage {
    const char* name;
    int32_t page;
    int64_t offset; // within the page
    std::vector<uint8_t> bytes;
};

class PageDamageTest : public BtreeDamageTest, public ::testing::WithParamInterface<PageDamage> {};

TEST_P(PageDamageTest, GivesConsistencyError)
{
    MakeThreePages();
    WriteFileBytes("IX", PageOffset(GetParam().page) + GetParam().offset, GetParam().bytes);
    ExpectEveryReadDamaged();
}

INSTANTIATE_TEST_SUITE_P(Cases, PageDamageTest,
                         ::testing::Values(PageDamage{"ItemCountAbove62", 1, 0, {63, 0}},
                                           PageDamage{"KeyLengthAboveTheIndexs", 1, 6 + 8, {11}},
                                           PageDamage{"ChildRepeatsOnThePath", 3, 2, Int32Bytes(3)},
                                           PageDamage{"ChildBeyondTheHighestPage", 3, 2, Int32Bytes(4)},
                                           PageDamage{"NegativeChild", 3, 2, Int32Bytes(-7)}),
                         NameOfCase());

TEST_F(BtreeDamageTest, TreeDeeperThanEightLevels)
{
    Make({{10, false}});
    rowSize = fb->rowSize;
    Close();
    // Pages 1..9, each with one item, each page's p0 the next one.
    const int pages = 9;
    for (int32_t page = 1; page <= pages; ++page) {
        const int32_t below = page < pages ? page + 1 : 0;
        WriteFileBytes("IX", PageOffset(page), PackedPage(10, below, {{page, 0, K(page)}}));
    }
    KeyDescriptor header;
    header.highest = pages;
    header.size = 6 + 62 * 19;
    header.root = 1;
    header.keyCount = pages;
    std::vector<uint8_t> bytes(kIndexHeaderSize);
    EncodeIndexHeader(header, bytes.data());
    WriteFileBytes("IX", 0, bytes);
    ExpectEveryReadDamaged();
}

TEST_F(BtreeDamageTest, OneItemPerPageIsRefusedAtOpen)
{
    Make({{10, false}});
    Close();
    WriteFileBytes("IX", 26, {1, 0});
    OpenFileblock(fb, name, false, false, false, false);
    EXPECT_EQ(IsamErrorCode, isamerr::Damaged);
    EXPECT_EQ(fb, nullptr);
}

// With two items a page the tree reaches its height limit soon; the add that
// would pass it is refused and leaves the tree as it was.
TEST_F(BtreeDamageTest, TreeDoesNotGrowPastEightLevels)
{
    Make({{10, false}});
    SetItemsPerPage(2);
    int added = 0;
    for (; added < 20000; ++added) {
        AddKey(fb, 1, added, K(added));
        if (!IsamOkFlag)
            break;
    }
    EXPECT_EQ(IsamErrorCode, isamerr::Damaged);
    EXPECT_EQ(KeysInIndex(fb, 1), added);
    ExpectSound(1);
    DeleteKey(fb, 1, 0, K(0));
    EXPECT_TRUE(IsamOkFlag);
    ExpectSound(1);
}

} // namespace
