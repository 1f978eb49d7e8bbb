// The items of two neighbouring pages and the separator between them in
// their parent, laid out in key order so that they can be dealt out again:
// by balancing after an insertion, and by borrowing or merging after a
// deletion. One run serves the whole process; it is never allocated.
#pragma once

#include "engine/fileblock.h"
#include "engine/page_buffer.h"

#include <cstdint>

class ItemRun {
public:
    // Empty, for the items of pages of this stride.
    void Clear(int stride)
    {
        size_ = 0;
        stride_ = stride;
    }
    // Items from..to (inclusive) of the page; nothing when to < from.
    void AppendItems(const PageBuffer& page, int from, int to);
    void Append(const uint8_t* item);
    // The parent's item `separator`, moving down, with `child` as its child.
    void AppendSeparator(const PageBuffer& parent, int separator, int32_t child);
    int Size() const { return size_; }

    // Everything goes to the left page; the parent loses its item `separator`.
    void MergeInto(PageBuffer& left, PageBuffer& parent, int separator) const;
    // The left page keeps the first leftCount items; the next one is written
    // to `middle` (the separator in the parent, or the item that moves up from
    // a split) with the right page as its child; the right page gets that
    // item's old child as its p0 and the rest of the items.
    void Split(int leftCount, PageBuffer& left, PageBuffer& right, int32_t rightPage, uint8_t* middle) const;

private:
    // Two full pages, one item more and a separator.
    static constexpr int kCapacity = 2 * kMaxItemsPerPage + 2;

    void CopyTo(PageBuffer& page, int from, int count) const;
    uint8_t* At(int i) { return items_ + i * stride_; }
    const uint8_t* At(int i) const { return items_ + i * stride_; }

    uint8_t items_[kCapacity * kItemStride] = {};
    int size_ = 0;
    int stride_ = kItemStride;
};

// The run shared by insertion and deletion.
ItemRun& SharedItemRun();
