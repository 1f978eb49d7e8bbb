#include "engine/btree_page.h"

#include "engine/fileblock.h"

#include <algorithm>

std::string_view CutKey(std::string_view key)
{
    return key.substr(0, std::min<size_t>(key.size(), kMaxKeyLength));
}

int CompareWithItem(std::string_view key, int32_t reference, bool duplicates, const PageBuffer& page, int i)
{
    const std::string_view itemKey = page.Key(i);
    const size_t common = std::min(key.size(), itemKey.size());
    const int bytes = common == 0 ? 0 : std::memcmp(key.data(), itemKey.data(), common);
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
