#include "engine/btree_page.h"

#include "engine/fileblock.h"

#include <algorithm>
#include <bit>
#include <cstring>

std::string_view CutKey(std::string_view key)
{
    return key.substr(0, std::min<size_t>(key.size(), kMaxKeyLength));
}

namespace {

// The order of two runs of bytes read as big-endian words of the same width.
template <typename Word>
int CompareWords(const char* a, const char* b)
{
    static_assert(std::endian::native == std::endian::little);
    Word x = 0;
    Word y = 0;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    if (x == y)
        return 0;
    if constexpr (sizeof(Word) == 8) {
        x = __builtin_bswap64(x);
        y = __builtin_bswap64(y);
    } else {
        x = __builtin_bswap32(x);
        y = __builtin_bswap32(y);
    }
    return x < y ? -1 : 1;
}

// The order of the first `count` bytes, as memcmp gives it, without a call:
// keys are short, and a search compares many of them. The last word may
// overlap the one before, whose bytes were equal.
int CompareBytes(const char* a, const char* b, size_t count)
{
    if (count >= 8) {
        for (size_t at = 0;; at += 8) {
            const size_t word = std::min(at, count - 8);
            if (const int c = CompareWords<uint64_t>(a + word, b + word); c != 0 || word == count - 8)
                return c;
        }
    }
    if (count >= 4) {
        const int c = CompareWords<uint32_t>(a, b);
        return c != 0 || count == 4 ? c : CompareWords<uint32_t>(a + count - 4, b + count - 4);
    }
    for (size_t at = 0; at < count; ++at) {
        const auto x = static_cast<uint8_t>(a[at]);
        const auto y = static_cast<uint8_t>(b[at]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

// CompareWithItem's work, in a form the page search takes into its steps.
inline int CompareItem(std::string_view key, int32_t reference, bool duplicates, const PageBuffer& page, int i)
{
    const std::string_view itemKey = page.Key(i);
    const int bytes = CompareBytes(key.data(), itemKey.data(), std::min(key.size(), itemKey.size()));
    if (bytes != 0)
        return bytes;
    if (key.size() != itemKey.size())
        return key.size() < itemKey.size() ? -1 : 1;
    if (!duplicates)
        return 0;
    const int32_t itemReference = page.Reference(i);
    return reference < itemReference ? -1 : (reference > itemReference ? 1 : 0);
}

} // namespace

int CompareWithItem(std::string_view key, int32_t reference, bool duplicates, const PageBuffer& page, int i)
{
    return CompareItem(key, reference, duplicates, page, i);
}

ItemBytes MakeItem(int32_t reference, std::string_view key)
{
    ItemBytes item{};
    EncodeFixed32(item.data(), static_cast<uint32_t>(reference));
    item[kItemKeyOffset] = static_cast<uint8_t>(key.size());
    std::memcpy(item.data() + kItemKeyOffset + 1, key.data(), key.size());
    return item;
}

int32_t ItemChild(const uint8_t* item)
{
    return DecodeSigned32(item + 4);
}

void SetItemChild(uint8_t* item, int32_t child)
{
    EncodeFixed32(item + 4, static_cast<uint32_t>(child));
}

namespace {

// A key's first eight bytes as one big-endian word, zeros after its end:
// keys sort as their words do where the words differ.
uint64_t LeadingWord(std::string_view key)
{
    uint64_t word = 0;
    const size_t length = std::min<size_t>(key.size(), 8);
    for (size_t i = 0; i < length; ++i)
        word = word << 8 | static_cast<uint8_t>(key[i]);
    return length == 0 ? 0 : word << (8 * (8 - length));
}

// The same of an item's key, read as one word: a short key is read with the
// item's bytes before it, which the shift drops.
uint64_t LeadingWordOf(const PageBuffer& page, int i)
{
    const uint8_t* item = page.Item(i);
    const size_t length = item[kItemKeyOffset];
    const uint8_t* key = item + kItemKeyOffset + 1;
    static_assert(std::endian::native == std::endian::little && kItemKeyOffset + 1 >= 8);
    uint64_t word = 0;
    if (length >= 8) {
        std::memcpy(&word, key, sizeof word);
        return __builtin_bswap64(word);
    }
    if (length == 0)
        return 0;
    std::memcpy(&word, key + length - 8, sizeof word);
    return __builtin_bswap64(word) << (8 * (8 - length));
}

class PageSearcher {
public:
    PageSearcher(const PageBuffer& page, std::string_view key, int32_t reference, bool duplicates)
        : page_(page), key_(key), reference_(reference), duplicates_(duplicates), count_(page.Count())
    {
    }

    PageSearch Between(int left, int right) const
    {
        int k = 0;
        while (left <= right) {
            k = (left + right) / 2;
            const int c = Compare(k);
            if (c <= 0)
                right = k - 1;
            if (c >= 0)
                left = k + 1;
        }
        if (left - right > 1)
            return {true, k};
        return {false, right};
    }

    // Keys spread evenly, as numbers are, sit about where their words put
    // them between the span's ends: the search looks there first, then next
    // to it, and only then halves what is left. Every step is decided by a
    // compare, so a poor guess costs steps, never the right place.
    PageSearch Guessing(const KeySpan& span) const
    {
        if (count_ < kGuessFrom)
            return Between(1, count_);
        // An end the page above does not give is the page's own first or last item.
        const uint64_t word = LeadingWord(key_);
        const uint64_t low = span.lowKnown ? span.low : LeadingWordOf(page_, 1);
        const uint64_t high = span.highKnown ? span.high : LeadingWordOf(page_, count_);
        if (word <= low || word >= high)
            return Between(1, count_);
        const int lowItem = span.lowKnown ? 0 : 1;
        const int highItem = span.highKnown ? count_ + 1 : count_;
        const double share = static_cast<double>(word - low) / static_cast<double>(high - low);
        const int guess = std::clamp(lowItem + static_cast<int>(share * (highItem - lowItem)), 1, count_);
        const int c = Compare(guess);
        if (c == 0)
            return {true, guess};
        if (c > 0) {
            const int next = guess < count_ ? Compare(guess + 1) : -1;
            if (next <= 0)
                return {next == 0, next == 0 ? guess + 1 : guess};
            return Between(guess + 2, count_);
        }
        const int previous = guess > 1 ? Compare(guess - 1) : 1;
        if (previous >= 0)
            return {previous == 0, guess - 1};
        return Between(1, guess - 2);
    }

    // The span of the child the search goes on in: between the items on
    // either side of it, where it has them.
    void NarrowSpan(const PageSearch& search, KeySpan& span) const
    {
        if (search.found)
            return;
        if (search.item > 0) {
            span.low = LeadingWordOf(page_, search.item);
            span.lowKnown = true;
        }
        if (search.item < count_) {
            span.high = LeadingWordOf(page_, search.item + 1);
            span.highKnown = true;
        }
    }

private:
    static constexpr int kGuessFrom = 8;

    int Compare(int i) const { return CompareItem(key_, reference_, duplicates_, page_, i); }

    const PageBuffer& page_;
    std::string_view key_;
    int32_t reference_;
    bool duplicates_;
    int count_;
};

} // namespace

PageSearch SearchPage(const PageBuffer& page, std::string_view key, int32_t reference, bool duplicates, KeySpan* span)
{
    const PageSearcher searcher(page, key, reference, duplicates);
    if (!span)
        return searcher.Between(1, page.Count());
    const PageSearch search = searcher.Guessing(*span);
    searcher.NarrowSpan(search, *span);
    return search;
}

int32_t ChildOf(const PageBuffer& page, int i)
{
    return i == 0 ? page.P0() : page.Child(i);
}

void InsertItemAt(PageBuffer& page, int at, const uint8_t* item)
{
    const int m = page.Count();
    std::memmove(page.Item(at + 1), page.Item(at), static_cast<size_t>(m - at + 1) * page.stride);
    std::memcpy(page.Item(at), item, page.stride);
    page.SetCount(static_cast<uint16_t>(m + 1));
}

void RemoveItemAt(PageBuffer& page, int at)
{
    const int m = page.Count();
    std::memmove(page.Item(at), page.Item(at + 1), static_cast<size_t>(m - at) * page.stride);
    page.SetCount(static_cast<uint16_t>(m - 1));
}
