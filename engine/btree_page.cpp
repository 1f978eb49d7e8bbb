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

} // namespace

int CompareWithItem(std::string_view key, int32_t reference, bool duplicates, const PageBuffer& page, int i)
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

PageSearch SearchPage(const PageBuffer& page, std::string_view key, int32_t reference, bool duplicates)
{
    int left = 1;
    int right = page.Count();
    int k = 0;
    while (left <= right) {
        k = (left + right) / 2;
        const int c = CompareWithItem(key, reference, duplicates, page, k);
        if (c <= 0)
            right = k - 1;
        if (c >= 0)
            left = k + 1;
    }
    if (left - right > 1)
        return {true, k};
    return {false, right};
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
