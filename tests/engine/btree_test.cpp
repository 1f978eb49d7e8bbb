// Scripted B-tree cases: the pages each sequence leaves are compared byte for
// byte with the pages it must give.
#include "engine/error_codes.h"
#include "index_fixture.h"

#include <climits>
#include <cstdio>
#include <set>

namespace {

// Four digits with leading zeros make the text sort as the number does up to 9999: "K0090" comes
// before "K0100", where "K90" would come after "K100".
std::string KeyText(int i)
{
    char text[8];
    std::snprintf(text, sizeof text, "K%04d", i);
    return text;
}

// Leaf items for the keys, each with its number as reference.
std::vector<TestItem> Leaf(const std::vector<int>& keys)
{
    // The middle field is the item's child page, 0 in a leaf.
    std::vector<TestItem> items;
    for (int key : keys)
        items.push_back({key, 0, KeyText(key)});
    return items;
}

// Includes the upper end when a step lands on it: 10 to 630 by 10 gives 63 keys.
std::vector<int> Range(int from, int to, int step = 1)
{
    std::vector<int> keys;
    for (int i = from; i <= to; i += step)
        keys.push_back(i);
    return keys;
}

// Keeps the set of keys that index 1 should hold, from which the expected pages are built. Changes
// made with Add or Delete directly bypass that set, so tests that compare against it use AddAll
// and Remove.
class BtreeTest : public IndexFixture {
protected:
    void AddAll(const std::vector<int>& keys)
    {
        for (int key : keys) {
            Add(1, key, KeyText(key));
            added.insert(key);
        }
    }

    void Remove(int key)
    {
        Delete(1, key, KeyText(key));
        added.erase(key);
    }

    // Two leaves under a root, as the 63 keys 10, 20, .. 630 leave them: page 1
    // holds 10..310, page 2 330..630, the root (page 3) 320.
    void MakeTwoLeaves()
    {
        Make({{10, false}});
        // The first 62 keys fill page 1. The 63rd splits it: 31 keys stay, the 32nd (320) goes up
        // and 31 move to page 2, after which the new root takes page 3.
        AddAll(Range(10, 630, 10));
        ASSERT_EQ(fb->keys[1].root, 3);
    }

    // Expects the root page 3 over pages 1 and 2, holding the added keys with
    // the first leftCount of them in page 1.
    void ExpectTwoLeaves(size_t leftCount)
    {
        // The set is sorted, so the key at position leftCount is the one between the leaves. With
        // the 63 keys of MakeTwoLeaves and 31 on the left, that is 320, and the right leaf gets
        // the other 31. leftCount must be below the number of keys.
        const std::vector<int> all(added.begin(), added.end());
        const std::vector<int> left(all.begin(), all.begin() + static_cast<long>(leftCount));
        const std::vector<int> right(all.begin() + static_cast<long>(leftCount) + 1, all.end());
        const int middle = all[leftCount];
        EXPECT_EQ(StoredPage(1, 1), PackedPage(10, 0, Leaf(left)));
        EXPECT_EQ(StoredPage(1, 2), PackedPage(10, 0, Leaf(right)));
        // The root reaches page 1 through its leftmost child and page 2 through its single item.
        EXPECT_EQ(StoredPage(1, 3), PackedPage(10, 1, {{middle, 2, KeyText(middle)}}));
        ExpectSound(1);
    }

    std::set<int> added;
};

TEST_F(BtreeTest, FirstAddMakesPageOneTheRoot)
{
    Make({{10, false}});
    Add(1, 7, "ABC");
    // Tree pages count from 1, which leaves 0 free to mean an index without a root.
    EXPECT_EQ(fb->keys[1].root, 1);
    EXPECT_EQ(fb->keys[1].highest, 1);
    EXPECT_EQ(StoredPage(1, 1), PackedPage(10, 0, {{7, 0, "ABC"}}));
    EXPECT_EQ(KeysInIndex(fb, 1), 1);
}

TEST_F(BtreeTest, SixtyThirdAscendingKeySplitsTheRootInHalves)
{
    Make({{10, false}});
    AddAll(Range(1, 62));
    // Shows that 62 items still fit one page, so the split below is due to the 63rd alone.
    EXPECT_EQ(StoredPage(1, 1), PackedPage(10, 0, Leaf(Range(1, 62))));
    AddAll({63});
    EXPECT_EQ(fb->keys[1].root, 3);
    EXPECT_EQ(StoredPage(1, 1), PackedPage(10, 0, Leaf(Range(1, 31))));
    EXPECT_EQ(StoredPage(1, 2), PackedPage(10, 0, Leaf(Range(33, 63))));
    EXPECT_EQ(StoredPage(1, 3), PackedPage(10, 1, {{32, 2, KeyText(32)}}));
    EXPECT_EQ(KeysInIndex(fb, 1), 63);
    ExpectSound(1);
}

struct BalanceCase {
    const char* name;
    // The fill must bring a leaf to 62 at most. One key more would set off the sharing before the
    // key under test is added.
    std::vector<int> fill; // keys that fill one leaf and give the other its size
    int added;             // the key that meets a full leaf
    size_t leftCount;      // items left in page 1 afterwards
};

class BtreeBalanceTest : public BtreeTest, public ::testing::WithParamInterface<BalanceCase> {};

// The items of both leaves and the one between them are pooled and dealt out again. In the first
// case 5 makes 63 items on the left, with 320 and 40 on the right: 104 in all. 52 stay in page 1,
// 261 becomes the root's key and 51 go to page 2.
TEST_P(BtreeBalanceTest, FullLeafSharesWithItsNeighbour)
{
    MakeTwoLeaves();
    AddAll(GetParam().fill);
    AddAll({GetParam().added});
    // The highest page number grows when a page is added to the file, so 3 shows that the key
    // found room in the two leaves.
    EXPECT_EQ(fb->keys[1].highest, 3) << "no page was split";
    ExpectTwoLeaves(GetParam().leftCount);
}

std::vector<int> Concat(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

INSTANTIATE_TEST_SUITE_P(Cases, BtreeBalanceTest,
                         ::testing::Values(
                             // Full left leaf (62) with 40 on its right: 63 + 1 + 40 items, 52 stay left.
                             BalanceCase{"IntoRightNeighbour", Concat(Range(11, 311, 10), Range(640, 720, 10)), 5, 52},
                             // The last leaf is full (62); its left neighbour has 31: 31 + 1 + 63
                             // items, the full page keeps the larger half.
                             BalanceCase{"IntoLeftNeighbour", Range(331, 631, 10), 635, 47}),
                         NameOfCase());

// The leaf that loses a key drops from 31 items, half a page, to 30. What follows depends on the
// neighbour: with 31 items, 30 + 1 + 31 = 62 fit one page and the leaves merge; with more, the
// neighbour gives some away.
struct UnderflowCase {
    const char* name;
    std::vector<int> fill; // keys that give the neighbour its size
    int removed;           // leaves its leaf with 30 items
    size_t leftCount;      // items in page 1 afterwards; 0 = the leaves merged
};

class BtreeUnderflowTest : public BtreeTest, public ::testing::WithParamInterface<UnderflowCase> {};

// With 34 items on the right, removing 10 leaves 30 + 1 + 34 = 65. One stays in the root and each
// leaf gets 32: 320 and 330 move left and 340 goes up. With 33 there are 63 to share, and the odd
// one stays with the neighbour that gave.
TEST_P(BtreeUnderflowTest, LeafWithTooFewItemsBorrowsOrMerges)
{
    MakeTwoLeaves();
    AddAll(GetParam().fill);
    Remove(GetParam().removed);
    if (GetParam().leftCount > 0) {
        ExpectTwoLeaves(GetParam().leftCount);
        return;
    }
    // Merged into one page of 62; the emptied neighbour and then the old root
    // are freed, so the root page heads the free chain.
    const int32_t page = fb->keys[1].root;
    // The page is read from the root, so the check holds whichever of the two leaves took in the
    // other.
    EXPECT_EQ(StoredPage(1, page), PackedPage(10, 0, Leaf({added.begin(), added.end()})));
    EXPECT_EQ(fb->keys[1].firstFree, 3);
    EXPECT_EQ(fb->keys[1].numberFree, 2);
    ExpectSound(1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BtreeUnderflowTest,
                         ::testing::Values(UnderflowCase{"TwoFromRightNeighbourOf34", Range(640, 660, 10), 10, 32},
                                           UnderflowCase{"OneFromRightNeighbourOf33", Range(640, 650, 10), 10, 31},
                                           UnderflowCase{"MergeWithRightNeighbourOf31", {}, 10, 0},
                                           UnderflowCase{"TwoFromLeftNeighbourOf34", Range(11, 31, 10), 630, 32},
                                           UnderflowCase{"OneFromLeftNeighbourOf33", Range(11, 21, 10), 630, 32},
                                           UnderflowCase{"MergeWithLeftNeighbourOf31", {}, 630, 0}),
                         NameOfCase());

TEST_F(BtreeTest, FreedPagesAreTakenAgainFirst)
{
    Make({{10, false}});
    Add(1, 1, KeyText(1));
    Delete(1, 1, KeyText(1));
    // Deleting the last key frees the root page too, leaving the index with no tree but with one
    // page in its free chain.
    EXPECT_EQ(fb->keys[1].root, 0);
    EXPECT_EQ(fb->keys[1].firstFree, 1);
    EXPECT_EQ(KeysInIndex(fb, 1), 0);
    Add(1, 2, KeyText(2));
    EXPECT_EQ(fb->keys[1].root, 1);
    // The chain is empty again, which is written as -1 and not as 0.
    EXPECT_EQ(fb->keys[1].firstFree, -1);
    EXPECT_EQ(fb->keys[1].numberFree, 0);
    // The page came from the chain, so the file did not grow.
    EXPECT_EQ(fb->keys[1].highest, 1);
    ExpectSound(1);
}

TEST_F(BtreeTest, MergedTreeGrowsAgainIntoItsFreedPages)
{
    MakeTwoLeaves();
    Remove(10); // merge: pages 2 and 3 freed, 3 first in the chain
    ASSERT_EQ(fb->keys[1].root, 1);
    // The merge left 62 keys in page 1, so this one is the 63rd and splits it. Pages leave the
    // chain in the reverse of the order they were freed, 3 before 2.
    AddAll({5});
    // The split takes page 3 for its upper half and page 2 for the new root.
    EXPECT_EQ(fb->keys[1].highest, 3);
    EXPECT_EQ(fb->keys[1].root, 2);
    EXPECT_EQ(fb->keys[1].numberFree, 0);
    const std::vector<int> all(added.begin(), added.end());
    // Sorted, the keys are 5, 20, 30, .. 630: the first 31 stay in page 1, 320 goes up to the
    // root, and the upper half starts at position 32 with 330.
    EXPECT_EQ(StoredPage(1, 3), PackedPage(10, 0, Leaf({all.begin() + 32, all.end()})));
    ExpectSound(1);
}

TEST_F(BtreeTest, DuplicateKeysAreOrderedByReference)
{
    Make({{10, true}, {10, false}});
    Add(1, 7, "K");
    Add(1, 3, "K");
    int32_t reference = 0;
    // FindKey looks for the key alone and gives the lowest reference, 3, although 7 was added
    // first.
    FindKey(fb, 1, reference, "K");
    EXPECT_TRUE(IsamOkFlag);
    EXPECT_EQ(reference, 3);
    AddKey(fb, 1, 3, "K");
    EXPECT_EQ(IsamErrorCode, isamerr::DuplicateKey);
    // With duplicates a delete needs the exact pair; the key under another reference is not
    // enough.
    DeleteKey(fb, 1, 5, "K");
    EXPECT_EQ(IsamErrorCode, isamerr::KeyToDeleteNotFound);
    Delete(1, 3, "K");
    FindKey(fb, 1, reference, "K");
    EXPECT_EQ(reference, 7);

    // Without duplicates the reference plays no part.
    Add(2, 7, "K");
    AddKey(fb, 2, 3, "K");
    EXPECT_EQ(IsamErrorCode, isamerr::DuplicateKey);
    // The reference given does not match the stored 7, yet the item goes, as its key alone
    // identifies it.
    DeleteKey(fb, 2, 99, "K");
    EXPECT_TRUE(IsamOkFlag);
    EXPECT_EQ(KeysInIndex(fb, 2), 0);
}

TEST_F(BtreeTest, ExtremeReferencesOfEqualKeysKeepTheirOrder)
{
    Make({{10, true}});
    // References at both ends of the range, where a comparison by subtraction would overflow and
    // put them in the wrong order.
    const std::vector<int32_t> references{INT32_MAX, INT32_MIN, -1, 1, 0, INT32_MIN + 1, INT32_MAX - 1};
    for (int32_t r : references)
        Add(1, r, "K");
    std::vector<int32_t> walked;
    int32_t reference = 0;
    std::string key;
    for (NextKey(fb, 1, reference, key); IsamOkFlag; NextKey(fb, 1, reference, key))
        walked.push_back(reference);
    EXPECT_EQ(IsamErrorCode, isamerr::NoNextKey);
    std::vector<int32_t> sorted = references;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(walked, sorted);
    for (int32_t r : references) {
        reference = r;
        key = "K";
        // Direction 0 allows no neighbour in place of the pair, so each success means that the
        // search came down to that very reference.
        FindKeyAndRef(fb, 1, reference, key, 0);
        EXPECT_TRUE(IsamOkFlag) << r;
    }
    ExpectSound(1);
}

TEST_F(BtreeTest, NextAndPrevWrapAfterTheEnds)
{
    Make({{10, false}});
    for (const char* k : {"A", "B", "C"})
        Add(1, k[0], k);
    int32_t reference = 0;
    std::string key;
    std::string walked;
    for (int step = 0; step < 5; ++step) {
        NextKey(fb, 1, reference, key);
        walked += IsamOkFlag ? key : "|" + std::to_string(IsamErrorCode) + "|";
    }
    // Three keys, one failure at the end, and the fifth step starts again at the first key.
    EXPECT_EQ(walked, "ABC|10250|A");
    // Drops the cursor, so the walk backward starts at the last key even though key and reference
    // still hold the item returned last.
    Reopen();
    walked.clear();
    for (int step = 0; step < 5; ++step) {
        PrevKey(fb, 1, reference, key);
        walked += IsamOkFlag ? key : "|" + std::to_string(IsamErrorCode) + "|";
    }
    EXPECT_EQ(walked, "CBA|10260|C");
}

TEST_F(BtreeTest, EmptyIndexHasNothingToWalkOrFind)
{
    Make({{10, false}});
    int32_t reference = 0;
    std::string key = "A";
    NextKey(fb, 1, reference, key);
    EXPECT_EQ(IsamErrorCode, isamerr::NoNextKey);
    PrevKey(fb, 1, reference, key);
    EXPECT_EQ(IsamErrorCode, isamerr::NoPrevKey);
    FindKey(fb, 1, reference, key);
    EXPECT_EQ(IsamErrorCode, isamerr::KeyNotFound);
    SearchKey(fb, 1, reference, key);
    EXPECT_EQ(IsamErrorCode, isamerr::NoKeyAtOrAbove);
    DeleteKey(fb, 1, 0, key);
    EXPECT_EQ(IsamErrorCode, isamerr::KeyToDeleteNotFound);
}

// The pair to look for and what should come back. foundKey is compared only when the code is 0, so
// failing cases leave it empty.
struct FindCase {
    const char* name;
    std::string key;
    int32_t reference;
    int direction;
    int32_t code; // 0: found
    std::string foundKey;
};

class FindKeyAndRefTest : public BtreeTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(FindKeyAndRefTest, AbsentPairsGiveTheirNeighbourOrFail)
{
    // Duplicates are allowed here so that the reference counts: "B" with 3 is absent beside "B"
    // with 2.
    Make({{10, true}});
    Add(1, 2, "B");
    Add(1, 4, "D");
    int32_t reference = GetParam().reference;
    std::string key = GetParam().key;
    FindKeyAndRef(fb, 1, reference, key, GetParam().direction);
    EXPECT_EQ(IsamErrorCode, GetParam().code);
    if (GetParam().code == 0) {
        EXPECT_EQ(key, GetParam().foundKey);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindKeyAndRefTest,
    ::testing::Values(FindCase{"Exact", "B", 2, 0, 0, "B"},
                      FindCase{"OtherReferenceIsAbsent", "B", 3, 0, isamerr::NoKeyAndReference, ""},
                      FindCase{"Greater", "C", 1, 1, 0, "D"}, FindCase{"Smaller", "C", 1, -1, 0, "B"},
                      FindCase{"NoDirection", "C", 1, 0, isamerr::NoKeyAndReference, ""},
                      FindCase{"NothingSmaller", "A", 1, -1, isamerr::NoPrevKey, ""},
                      FindCase{"NothingGreater", "E", 1, 1, isamerr::NoNextKey, ""}),
    NameOfCase());

TEST_F(BtreeTest, SearchKeyGivesTheFirstKeyNotBelow)
{
    Make({{10, true}});
    Add(1, 9, "B");
    Add(1, 5, "B");
    Add(1, 1, "D");
    int32_t reference = 0;
    std::string key = "A";
    // The key is both input and output: it goes in as the lower limit and comes back as the key
    // found. Of the two items "B" the one with the lower reference is given.
    SearchKey(fb, 1, reference, key);
    EXPECT_EQ(key, "B");
    EXPECT_EQ(reference, 5);
    // "BA" sorts after "B", of which it is an extension, so both of those items are passed over.
    key = "BA";
    SearchKey(fb, 1, reference, key);
    EXPECT_EQ(key, "D");
    key = "E";
    SearchKey(fb, 1, reference, key);
    EXPECT_EQ(IsamErrorCode, isamerr::NoKeyAtOrAbove);
}

TEST_F(BtreeTest, KeysAreCutTo40AndMustFitTheIndex)
{
    Make({{40, false}, {10, false}});
    const std::string key41(41, 'X');
    // The 41 characters are stored as 40, so the search with 40 finds the item, and the delete
    // with 41 does too because its key is cut in the same way.
    Add(1, 5, key41);
    int32_t reference = 0;
    FindKey(fb, 1, reference, std::string(40, 'X'));
    EXPECT_TRUE(IsamOkFlag);
    EXPECT_EQ(reference, 5);
    std::string found = "A";
    SearchKey(fb, 1, reference, found);
    EXPECT_EQ(found, std::string(40, 'X'));
    Delete(1, 5, key41);

    // Within 40 characters a key is not shortened to suit its index: 11 are refused by an index of
    // 10, and exactly 10 are accepted.
    AddKey(fb, 2, 1, std::string(11, 'Y'));
    EXPECT_EQ(IsamErrorCode, isamerr::KeyTooLong);
    Add(2, 1, std::string(10, 'Y'));
}

TEST_F(BtreeTest, IndexNumbersOutsideTheFileblockAreRefused)
{
    Make({{10, false}});
    // The fileblock has one index, so 2 is already outside, as are 0 and negative numbers.
    for (int index : {0, 2, 257, -1}) {
        AddKey(fb, index, 1, "A");
        EXPECT_EQ(IsamErrorCode, isamerr::BadKeyNumber) << index;
        KeysInIndex(fb, index);
        EXPECT_EQ(IsamErrorCode, isamerr::BadKeyNumber) << index;
    }
    EXPECT_EQ(KeysInIndex(fb, 1), 0);
}

// The cursor after a change of its index: each step finds its place again
// from the key and reference it returned last.
TEST_F(BtreeTest, CursorFindsItsPlaceAfterItsIndexChanged)
{
    Make({{10, false}});
    for (const char* k : {"A", "B", "C", "D", "E"})
        Add(1, k[0], k);
    int32_t reference = 0;
    std::string key;
    NextKey(fb, 1, reference, key);
    NextKey(fb, 1, reference, key);
    ASSERT_EQ(key, "B");

    // Key and reference still hold the deleted "B", so the step goes to the first item after where
    // it was.
    Delete(1, 'B', "B"); // the item under the cursor
    NextKey(fb, 1, reference, key);
    EXPECT_EQ(key, "C");

    Add(1, 'c', "CC"); // right after the cursor
    NextKey(fb, 1, reference, key);
    EXPECT_EQ(key, "CC");

    // The cursor is on "CC". With "C" gone and "BB" added, the item before it is now "BB", which a
    // place remembered from before the changes would miss.
    Add(1, 'b', "BB");
    Delete(1, 'C', "C");
    PrevKey(fb, 1, reference, key); // present: steps back from it
    EXPECT_EQ(key, "BB");

    Delete(1, 'b', "BB");
    PrevKey(fb, 1, reference, key); // gone: the next smaller item at once
    EXPECT_EQ(key, "A");
}

TEST_F(BtreeTest, SearchesLeaveTheCursorForTheNextStep)
{
    Make({{10, true}});
    for (const char* k : {"A", "C", "E"})
        Add(1, 1, k);
    int32_t reference = 0;
    std::string key;
    // Key is still empty when NextKey is called, yet it gives "C": as the index has not changed
    // since, the step goes from where the failed search left the cursor, not from its arguments.
    FindKey(fb, 1, reference, "B"); // fails, stays at "A"
    EXPECT_EQ(IsamErrorCode, isamerr::KeyNotFound);
    NextKey(fb, 1, reference, key);
    EXPECT_EQ(key, "C");
    key = "D";
    SearchKey(fb, 1, reference, key);
    EXPECT_EQ(key, "E");
    PrevKey(fb, 1, reference, key);
    EXPECT_EQ(key, "C");
}

// A walk that others' searches move the cursor under: each step goes on
// from the item given, found again when the cursor rests elsewhere or the
// item is gone.
TEST_F(BtreeTest, NextKeyAfterGoesOnFromTheItemGiven)
{
    Make({{10, true}});
    for (const char* k : {"A", "B", "D", "E"})
        Add(1, 1, k);
    // The walk order is now A 1, B 1, B 2, D 1, E 1, so a step from "B" has to tell equal keys
    // apart by reference.
    Add(1, 2, "B");
    int32_t reference = 1;
    std::string key = "A";
    FindKey(fb, 1, reference, "A");
    NextKeyAfter(fb, 1, reference, key); // the cursor rests on the item
    EXPECT_EQ(key, "B");
    EXPECT_EQ(reference, 1);

    // The search gets a variable of its own, because the walk must keep the reference of the item
    // it goes on from.
    int32_t other = 0;
    FindKey(fb, 1, other, "E"); // a search moves the cursor away
    NextKeyAfter(fb, 1, reference, key);
    EXPECT_EQ(key, "B");
    EXPECT_EQ(reference, 2) << "equal keys go by reference";

    Add(1, 3, "C");
    Delete(1, 2, "B"); // gone: the next greater item
    NextKeyAfter(fb, 1, reference, key);
    EXPECT_EQ(key, "C");

    // With this off, NextKey fails once the cursor is lost. NextKeyAfter looks up the item it is
    // given, so the setting does not stop it.
    fb->keys[1].repositionAllowed = false;
    Add(1, 4, "F"); // the cursor is lost
    key = "D";
    reference = 1;
    NextKeyAfter(fb, 1, reference, key);
    EXPECT_EQ(key, "E") << "found again even where NextKey may not";
    NextKeyAfter(fb, 1, reference, key);
    EXPECT_EQ(key, "F");
    NextKeyAfter(fb, 1, reference, key);
    EXPECT_EQ(IsamErrorCode, isamerr::NoNextKey);
}

TEST_F(BtreeTest, WithoutRepositioningALostCursorCannotStep)
{
    Make({{10, false}});
    Add(1, 1, "A");
    Add(1, 2, "B");
    int32_t reference = 0;
    std::string key;
    NextKey(fb, 1, reference, key);
    // Any change to the index makes its cursor lose its place, even one that, like "C", lies
    // beyond the neighbouring item.
    Add(1, 3, "C");
    fb->keys[1].repositionAllowed = false;
    NextKey(fb, 1, reference, key);
    // The key and reference would be enough to find the place again, but with repositioning off
    // the step must fail instead, in either direction.
    EXPECT_EQ(IsamErrorCode, isamerr::NoPositionForNext);
    PrevKey(fb, 1, reference, key);
    EXPECT_EQ(IsamErrorCode, isamerr::NoPositionForPrev);
}

TEST_F(BtreeTest, ReadOnlyFileblockRefusesKeyChanges)
{
    Make({{10, false}});
    Add(1, 1, "A");
    Close();
    // The first flag after the name opens the fileblock for reading only.
    OpenFileblock(fb, name, true, false, false, false);
    ASSERT_TRUE(IsamOkFlag);
    AddKey(fb, 1, 2, "B");
    EXPECT_EQ(IsamErrorCode, isamerr::ReadOnlyFileblock);
    DeleteKey(fb, 1, 1, "A");
    EXPECT_EQ(IsamErrorCode, isamerr::ReadOnlyFileblock);
    int32_t reference = 0;
    // Reading still works, and the item is there after the refused delete.
    FindKey(fb, 1, reference, "A");
    EXPECT_EQ(reference, 1);
}

} // namespace
