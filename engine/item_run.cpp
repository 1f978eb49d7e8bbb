/*
 * Collects items in one flat buffer, stride_ bytes apart, and deals them out to pages. Clear comes
 * first, since the shared run keeps its last contents. Appends must follow key order, because
 * nothing here sorts.
 */
#include "engine/item_run.h"

#include "engine/btree_page.h"

void ItemRun::AppendItems(const PageBuffer& page, int from, int to)
{
    if (to < from)
        return;
    const int count = to - from + 1;
    std::memcpy(At(size_), page.Item(from), static_cast<size_t>(count) * static_cast<size_t>(stride_));
    size_ += count;
}

void ItemRun::Append(const uint8_t* item)
{
    std::memcpy(At(size_), item, static_cast<size_t>(stride_));
    ++size_;
}

void ItemRun::AppendSeparator(const PageBuffer& parent, int separator, int32_t child)
{
    Append(parent.Item(separator));
    SetItemChild(At(size_ - 1), child);
}

void ItemRun::CopyTo(PageBuffer& page, int from, int count) const
{
    std::memcpy(page.Item(1), At(from), static_cast<size_t>(count) * static_cast<size_t>(stride_));
    page.SetCount(static_cast<uint16_t>(count));
}

void ItemRun::MergeInto(PageBuffer& left, PageBuffer& parent, int separator) const
{
    CopyTo(left, 0, size_);
    RemoveItemAt(parent, separator);
}

void ItemRun::Split(int leftCount, PageBuffer& left, PageBuffer& right, int32_t rightPage, uint8_t* middle) const
{
    // The middle item's old child must reach the right page's p0 before rightPage overwrites it.
    // With 9 items and leftCount 4, items 0 to 3 go left, 4 is the middle and 5 to 8 go right.
    std::memcpy(middle, At(leftCount), static_cast<size_t>(stride_));
    right.SetP0(ItemChild(middle));
    SetItemChild(middle, rightPage);
    CopyTo(left, 0, leftCount);
    CopyTo(right, leftCount + 1, size_ - leftCount - 1);
}

ItemRun& SharedItemRun()
{
    static ItemRun run;
    return run;
}
