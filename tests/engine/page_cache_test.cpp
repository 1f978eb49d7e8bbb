// The page cache: eviction writes back, a failed write-back keeps its page,
// freed buffers are reused first, and stored pages end in zeros.
#include "engine/error_codes.h"
#include "index_fixture.h"

#include "engine/file_faults.h"

namespace {

class PageCacheTest : public IndexFixture {
protected:
    // The plan is cleared first: a test that stops at a failed ASSERT would otherwise leave it in
    // force for the base teardown.
    void TearDown() override
    {
        ClearFileFaultPlan();
        IndexFixture::TearDown();
    }

    // A new page holding one item whose reference is its own page number.
    PageBuffer* NewMarkedPage()
    {
        PageBuffer* buffer = NewPage(*fb, 1);
        if (buffer) {
            buffer->SetCount(1);
            buffer->SetP0(0);
            // The content names its own page, so a buffer written to or read from the wrong place
            // shows up as a wrong number.
            buffer->SetReference(1, buffer->page);
            MarkDirty(buffer);
        }
        return buffer;
    }

    int32_t StoredReference(int32_t page) { return DecodeSigned32(StoredPage(1, page).data() + 6); }
};

TEST_F(PageCacheTest, HitFindsTheBufferAndMissReadsThePageBack)
{
    Make({{10, false}}, 32, 8);
    // With 8 buffers, pages 13 to 20 stay cached and pages 1 to 12 have been written back to make
    // room.
    for (int i = 0; i < 20; ++i)
        ASSERT_NE(NewMarkedPage(), nullptr);
    PageBuffer* last = FetchPage(*fb, 1, 20);
    EXPECT_EQ(FetchPage(*fb, 1, 20), last);
    // Going upwards evicts ahead of the loop: page 1 takes the buffer of page 13, page 8 that of
    // page 20, so each of the 20 pages has to come back from the file.
    for (int32_t page = 1; page <= 20; ++page) {
        const PageBuffer* buffer = FetchPage(*fb, 1, page);
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(buffer->Reference(1), page);
    }
}

TEST_F(PageCacheTest, FailedWriteBackKeepsTheDirtyPage)
{
    Make({{10, false}}, 32, 8);
    for (int i = 0; i < 8; ++i)
        ASSERT_NE(NewMarkedPage(), nullptr);
    // Page 1 is the least recently used: taking a ninth page must write it.
    SetFileFaultPlan(FileFaultPlan{.failWrite = 1});
    EXPECT_EQ(NewPage(*fb, 1), nullptr);
    EXPECT_EQ(IsamErrorCode, isamerr::UndefinedOsFailure);
    EXPECT_EQ(fb->keys[1].highest, 8) << "no page number was taken";
    ClearFileFaultPlan();

    // With the plan gone, page 1 must still be in its buffer and still be marked: a mark cleared
    // by the failed write would lose the change.
    const PageBuffer* kept = FetchPage(*fb, 1, 1);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->dirty);
    EXPECT_EQ(StoredReference(1), 1);
}

TEST_F(PageCacheTest, FailedWriteBackOfAFetchKeepsTheDirtyPage)
{
    Make({{10, false}}, 32, 8);
    for (int i = 0; i < 9; ++i)
        ASSERT_NE(NewMarkedPage(), nullptr);
    // After the flush nothing is dirty. Page 1 has already lost its buffer to page 9, so the loop
    // below finds pages 2 to 9 cached and leaves page 2 as the least recently used.
    ASSERT_TRUE(FlushFileblockPages(*fb, false));
    for (int32_t page = 2; page <= 9; ++page) {
        PageBuffer* buffer = FetchPage(*fb, 1, page);
        ASSERT_NE(buffer, nullptr);
        buffer->SetReference(1, 100 + page);
        MarkDirty(buffer);
    }
    SetFileFaultPlan(FileFaultPlan{.failWrite = 1});
    // Page 1 is a miss and needs the buffer of page 2, whose new reference 102 cannot be written.
    EXPECT_EQ(FetchPage(*fb, 1, 1), nullptr);
    ClearFileFaultPlan();
    const PageBuffer* kept = FetchPage(*fb, 1, 2);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Reference(1), 102);
    EXPECT_EQ(StoredReference(2), 102);
}

TEST_F(PageCacheTest, FreedBufferIsReusedBeforeAnyPageIsEvicted)
{
    Make({{10, false}}, 32, 8);
    for (int i = 0; i < 8; ++i)
        ASSERT_NE(NewMarkedPage(), nullptr);
    ASSERT_TRUE(FlushFileblockPages(*fb, false));
    ASSERT_TRUE(FreePage(*fb, 1, FetchPage(*fb, 1, 5)));
    // An empty plan makes nothing fail; it is set so that the count below covers only the reads
    // from here on.
    SetFileFaultPlan(FileFaultPlan{});
    ASSERT_NE(NewMarkedPage(), nullptr); // takes page 5 again
    // Had the new page evicted another one, fetching that one here would add a second read.
    for (int32_t page = 1; page <= 8; ++page)
        ASSERT_NE(FetchPage(*fb, 1, page), nullptr);
    EXPECT_EQ(GetFileOpCounts().reads, 1) << "only the free chain's link was read";
}

TEST_F(PageCacheTest, StoredPageEndsInZerosAfterItsLastItem)
{
    Make({{10, false}});
    Add(1, 1, "AAAAAAAAAA");
    Add(1, 2, "BBBBBBBBBB");
    Add(1, 3, "CCCCCCCCCC");
    // All three items reach the file before two are deleted, so bytes left over from them would
    // show when the whole page is compared.
    ASSERT_TRUE(FlushFileblockPages(*fb, false));
    Delete(1, 3, "CCCCCCCCCC");
    Delete(1, 1, "AAAAAAAAAA");
    EXPECT_EQ(StoredPage(1, 1), PackedPage(10, 0, {{2, 0, "BBBBBBBBBB"}}));
}

TEST_F(PageCacheTest, DropForgetsChangesAndFlushDetachWritesThem)
{
    Make({{10, false}, {10, false}});
    Add(1, 1, "A");
    Add(2, 2, "B");
    ASSERT_TRUE(FlushFileblockPages(*fb, true));
    EXPECT_EQ(StoredPage(1, 1), PackedPage(10, 0, {{1, 0, "A"}}));
    Add(1, 3, "C");
    Add(2, 4, "D");
    // Only index 1 loses its pages: its unwritten C is gone, while the D of index 2 still reaches
    // the file.
    DropIndexPages(*fb, 1);
    EXPECT_EQ(StoredPage(1, 1), PackedPage(10, 0, {{1, 0, "A"}}));
    EXPECT_EQ(StoredPage(2, 1), PackedPage(10, 0, {{2, 0, "B"}, {4, 0, "D"}}));
}

TEST_F(PageCacheTest, AFlushLeavesAnotherFileblocksDirtyPagesForItsOwnFlush)
{
    Make({{10, false}});
    // The fixture's helpers work on fb and name, so the test swaps these to move between the two
    // fileblocks.
    Fileblock* const first = fb;
    const std::string firstName = name;
    name = folder + "/second";
    IsamIndDescr description{};
    description[0] = {10, 0};
    CreateFileblock(name, 32, 1, description);
    ASSERT_TRUE(IsamOkFlag) << IsamErrorCode;
    Open();
    Fileblock* const second = fb;
    // Each round dirties a page in both fileblocks, then flushes first before second. The
    // reference is the key's character code: round one puts B with 66 in second and A with 65 in
    // first.
    for (const char* key : {"B", "D"}) {
        Add(1, key[0], key);
        fb = first;
        Add(1, key[0] - 1, std::string(1, static_cast<char>(key[0] - 1)));
        ASSERT_TRUE(FlushFileblockPages(*first, false));
        fb = second;
        // If the flush of first had cleared the mark on second's page, this one would write
        // nothing and the key would be missing below.
        ASSERT_TRUE(FlushFileblockPages(*second, false)) << key;
    }
    EXPECT_EQ(StoredPage(1, 1), PackedPage(10, 0, {{'B', 0, "B"}, {'D', 0, "D"}}));
    CloseFileblock(fb);
    fb = first;
    name = firstName;
    EXPECT_EQ(StoredPage(1, 1), PackedPage(10, 0, {{'A', 0, "A"}, {'C', 0, "C"}}));
}

} // namespace
