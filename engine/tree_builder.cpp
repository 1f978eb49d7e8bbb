#include "engine/tree_builder.h"

#include "engine/coding.h"
#include "engine/fileblock.h"
#include "engine/fileblock_headers.h"
#include "engine/page_cache.h"
#include "engine/status.h"

#include <algorithm>
#include <cstring>

void TreeBuilder::Add(std::string_view key, int32_t reference)
{
    items_.push_back({std::string(key), reference, 0});
}

int32_t TreeBuilder::WritePage(int32_t p0, const Item* first, size_t count)
{
    PageBuffer* page = NewPage(fb_, index_);
    if (!page)
        return 0;
    page->SetCount(static_cast<uint16_t>(count));
    page->SetP0(p0);
    for (size_t i = 0; i < count; ++i) {
        const Item& item = first[i];
        uint8_t* bytes = page->Item(static_cast<int>(i) + 1);
        std::memset(bytes, 0, page->stride);
        EncodeFixed32(bytes, static_cast<uint32_t>(item.reference));
        EncodeFixed32(bytes + 4, static_cast<uint32_t>(item.child));
        bytes[kItemKeyOffset] = static_cast<uint8_t>(item.key.size());
        std::memcpy(bytes + kItemKeyOffset + 1, item.key.data(), item.key.size());
    }
    MarkDirty(page);
    return page->page;
}

bool TreeBuilder::Build()
{
    KeyDescriptor& d = fb_.keys[static_cast<size_t>(index_)];
    const bool duplicates = d.allowDuplicates != 0;
    // Keys compare byte by byte as unsigned values, a shorter key first when
    // it is the start of the other; equal keys by reference.
    std::sort(items_.begin(), items_.end(), [duplicates](const Item& a, const Item& b) {
        const int c = std::string_view(a.key).compare(b.key);
        return c != 0 ? c < 0 : duplicates && a.reference < b.reference;
    });
    const auto keyCount = static_cast<int32_t>(items_.size());
    if (keyCount == 0)
        return true;
    if (!MarkChange(fb_))
        return false;
    const size_t perPage = d.itemsPerPage;
    std::vector<Item> level = std::move(items_);
    items_.clear();
    int32_t leftmost = 0; // the page left of the level's first item
    for (int height = 1;; ++height) {
        // Items per page too few for the keys: no tree of allowed height holds them.
        if (height > kMaxHeight) {
            SetIsamError(isamerr::Damaged);
            return false;
        }
        // As few pages as hold the level with one item between each two.
        const size_t count = level.size();
        const size_t pages = (count + perPage + 1) / (perPage + 1);
        const size_t inPages = count - (pages - 1);
        std::vector<Item> up;
        int32_t upLeftmost = 0;
        size_t at = 0;
        int32_t p0 = leftmost;
        for (size_t p = 0; p < pages; ++p) {
            const size_t size = inPages / pages + (p < inPages % pages ? 1 : 0);
            const int32_t number = WritePage(p0, level.data() + at, size);
            if (number == 0)
                return false;
            at += size;
            if (p == 0)
                upLeftmost = number;
            else
                up.back().child = number;
            if (p + 1 < pages) {
                Item& between = level[at++];
                p0 = between.child;
                up.push_back({std::move(between.key), between.reference, 0});
            }
        }
        if (pages == 1) {
            d.root = upLeftmost;
            break;
        }
        level = std::move(up);
        leftmost = upLeftmost;
    }
    d.keyCount = keyCount;
    d.headerChanged = true;
    return true;
}
