// The search of one index page against a scan of its items: whatever the
// spread of the keys and whatever the pages above say of where they lie,
// the search finds the equal item or the last one before the key.
#include "engine/btree_page.h"
#include "engine/key_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Item = std::pair<std::string, int32_t>;

// One page to search. SetUp appends the items in the order given and does not sort them, so a list
// out of key order would make an ill-formed page and a meaningless comparison.
struct PageCase {
    const char* name;
    int keyLength;
    bool duplicates;
    std::function<std::vector<Item>()> items; // in key order
};

std::string Number(int32_t value)
{
    // The key text must sort as the signed number does, because the cases list their numbers in
    // ascending order and take that for key order, negative ones included.
    std::string key;
    LongintToKey(value, key);
    return key;
}

std::vector<Item> Numbers(int count, const std::function<int32_t(int)>& value)
{
    // References run from 1, so in these cases an item's reference equals its place on the page.
    std::vector<Item> items;
    for (int i = 0; i < count; ++i)
        items.emplace_back(Number(value(i)), i + 1);
    return items;
}

const PageCase kCases[] = {
    {"EvenNumbers", 4, false, [] { return Numbers(62, [](int i) { return 1000 + 3 * i; }); }},
    {"NumbersCrowdedAtOneEnd", 4, false, [] { return Numbers(62, [](int i) { return i * i * i; }); }},
    {"NegativeAndPositiveNumbers", 4, false, [] { return Numbers(40, [](int i) { return (i - 20) * 1000; }); }},
    {"FewItems", 4, false, [] { return Numbers(7, [](int i) { return 10 * i; }); }},
    {"NamesSharingTheirFirstEightBytes", 30, false,
     [] {
         std::vector<Item> items;
         // "CHAMPION" is exactly eight bytes, so the first words of these keys are all equal and
         // only the later bytes tell them apart. The loop makes A0 as item 1 and A1 as item 27,
         // out of key order, hence the sort.
         for (int i = 0; i < 40; ++i)
             items.emplace_back("CHAMPION " + std::string(1, static_cast<char>('A' + i % 26)) + std::to_string(i / 26),
                                i + 1);
         std::sort(items.begin(), items.end());
         return items;
     }},
    {"NamesSpreadUnevenly", 30, false,
     [] {
         std::vector<Item> items;
         for (const char* name :
              {"AB", "ABBEY", "ABBEY ROAD", "ABBEY ROADSTER", "ACE", "ACE OF HEARTS", "B", "BELLA", "BELLADONNA",
               "BELLAMY", "BEN", "C", "CH", "CHAMP", "CHAMPAGNE", "Z", "ZZ", "ZZZZZZZZZ"})
             items.emplace_back(name, static_cast<int32_t>(items.size() + 1));
         return items;
     }},
    {"ShortKeysWithZeroBytes", 6, false,
     [] {
         // Lengths are given where a key holds a zero byte, as a plain literal would end there.
         // Padded with zeros to eight bytes, the first three keys are the same word, so their
         // lengths must decide. The last keys need bytes compared as unsigned.
         return std::vector<Item>{{"", 1},
                                  {std::string(1, '\0'), 2},
                                  {std::string(2, '\0'), 3},
                                  {"\x01", 4},
                                  {std::string("\x01\0", 2), 5},
                                  {"\x01\x01", 6},
                                  {"A", 7},
                                  {"AB", 8},
                                  {"ABC", 9},
                                  {"\x7F", 10},
                                  {"\x80", 11},
                                  {"\xFF", 12},
                                  {"\xFF\xFF\xFF\xFF\xFF\xFF", 13}};
     }},
    {"EqualKeysOrderedByReference", 4, true,
     [] {
         std::vector<Item> items;
         // Five keys with ten references each, from -20 to 43 in steps of 7, so a probe one above
         // or below a reference falls in a gap between equal keys.
         for (int i = 0; i < 50; ++i)
             items.emplace_back(Number(i / 10), (i % 10) * 7 - 20);
         return items;
     }},
};

// Builds the page in memory, without a fileblock, and takes a plain scan with CompareWithItem as
// the truth for SearchPage.
class PageSearchTest : public ::testing::TestWithParam<PageCase> {
protected:
    void SetUp() override
    {
        const PageCase& c = GetParam();
        items_ = c.items();
        page_.bytes = bytes_.data();
        // An item takes nine bytes besides its key text, so keys of 4 give a stride of 13. The
        // stride must be set before items are inserted, since it places them.
        page_.stride = static_cast<uint16_t>(c.keyLength + 9);
        page_.SetCount(0);
        page_.SetP0(0);
        for (const Item& item : items_)
            InsertItemAt(page_, page_.Count() + 1, MakeItem(item.second, item.first).data());
    }

    // Every item, and keys on both sides of each.
    std::vector<Item> Probes() const
    {
        std::vector<Item> probes = items_;
        for (const Item& item : items_) {
            // With duplicates a changed reference makes another item; without them the probe must
            // still find the item by its key alone.
            probes.emplace_back(item.first, item.second - 1);
            probes.emplace_back(item.first, item.second + 1);
            // Appending a zero byte gives the very next string after the key in byte order, the
            // closest possible miss from above; dropping the last byte gives a probe from below.
            probes.emplace_back(item.first + '\0', item.second);
            probes.emplace_back(item.first + '\x80', item.second);
            if (!item.first.empty())
                probes.emplace_back(item.first.substr(0, item.first.size() - 1), item.second);
        }
        probes.emplace_back(std::string(40, '\xFF'), 0);
        return probes;
    }

    // What a scan of the items finds.
    PageSearch Scanned(const Item& probe) const
    {
        // Counts the items below the probe, which is also the number of the last one before it: 0
        // when the probe precedes the whole page, Count() when it follows it.
        int before = 0;
        for (int i = 1; i <= page_.Count(); ++i) {
            const int c = CompareWithItem(probe.first, probe.second, GetParam().duplicates, page_, i);
            if (c == 0)
                return {true, i};
            before += c > 0 ? 1 : 0;
        }
        return {false, before};
    }

    std::vector<Item> items_;
    std::array<uint8_t, kPageBufferSize> bytes_{};
    PageBuffer page_;
};

TEST_P(PageSearchTest, FindsWhatAScanFindsWhateverTheSpanSays)
{
    // The first eight bytes of item i's key as one big-endian word.
    const auto word = [this](int i) {
        // Eight zero bytes are added so that the loop can read eight from any key, even an empty
        // one: "AB" becomes 0x4142000000000000.
        const std::string key = std::string(page_.Key(i)) + std::string(8, '\0');
        uint64_t w = 0;
        for (int b = 0; b < 8; ++b)
            w = w << 8 | static_cast<uint8_t>(key[static_cast<size_t>(b)]);
        return w;
    };
    // Nothing known, the full range of words, then one bound of 0 at a time. A span may guide
    // where the search looks first but must not change what it finds.
    std::vector<KeySpan> spans = {{}, {0, ~uint64_t{0}, true, true}, {0, 0, true, false}, {0, 0, false, true}};
    if (page_.Count() > 2)
        spans.push_back({word(2), word(page_.Count() - 1), true, true}); // narrower than the page: a damaged tree
    for (const Item& probe : Probes()) {
        const PageSearch expected = Scanned(probe);
        for (size_t s = 0; s < spans.size(); ++s) {
            // SearchPage overwrites the span with that of the child to go down to, so each call
            // gets a copy and spans[s] keeps what was given for the checks below. With keys 0, 10,
            // .. 60, the key of 10 plus a zero byte stops at item 2, and the span must become the
            // words of 10 and 20.
            KeySpan span = spans[s];
            const PageSearch found = SearchPage(page_, probe.first, probe.second, GetParam().duplicates, &span);
            ASSERT_EQ(found.found, expected.found) << "span " << s << ", reference " << probe.second;
            ASSERT_EQ(found.item, expected.item) << "span " << s << ", reference " << probe.second;
            if (found.found)
                continue;
            // The child's span: the items on either side of it, or what the page was given.
            if (found.item > 0)
                EXPECT_TRUE(span.lowKnown && span.low == word(found.item)) << "span " << s;
            else
                EXPECT_EQ(span.lowKnown, spans[s].lowKnown) << "span " << s;
            if (found.item < page_.Count())
                EXPECT_TRUE(span.highKnown && span.high == word(found.item + 1)) << "span " << s;
            else
                EXPECT_EQ(span.highKnown, spans[s].highKnown) << "span " << s;
        }
        // The span may also be left out, as a caller with no page above would do.
        ASSERT_EQ(SearchPage(page_, probe.first, probe.second, GetParam().duplicates).item, expected.item);
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, PageSearchTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PageCase>& param) { return std::string(param.param.name); });

} // namespace
