// Deletion: an item found in a leaf is taken out; one found higher up is
// replaced by its in-order predecessor, the last item of the rightmost leaf
// of the subtree left of it. A page left with fewer than half the items per
// page borrows from a neighbour under the same parent (the one right of it,
// else the one left of it) or, when the neighbour has none to spare, merges
// with it; the parent then loses an item and may need the same repair. A root
// left without items gives way to its only child.
//
// Page buffers: the cache holds at least 8 buffers, so the few pages fetched
// for one repair (the page, its parent and its neighbour) stay in it while
// the repair is done.
#include "engine/btree.h"

#include "engine/btree_change.h"
#include "engine/btree_page.h"
#include "engine/btree_path.h"
#include "engine/item_run.h"
#include "engine/page_cache.h"
#include "engine/status.h"

namespace {

bool Inconsistent()
{
    SetIsamError(isamerr::Damaged);
    return false;
}

int HalfPage(const Fileblock& fb, int index)
{
    return fb.keys[index].itemsPerPage / 2;
}

// Takes out the item found at `foundLevel`; the path ends at the leaf that
// gives up its last item when the found page is not a leaf itself.
bool TakeOutItem(Fileblock& fb, int index, TreePath& path, int foundLevel, int foundItem, bool& underflow)
{
    const CursorStep leaf = path.Top();
    if (path.Depth() - 1 == foundLevel) {
        PageBuffer* page = FetchPage(fb, index, leaf.page);
        if (!page || !BeginPageChange(fb, page))
            return false;
        RemoveItemAt(*page, foundItem);
        underflow = page->Count() < HalfPage(fb, index);
        return true;
    }
    PageBuffer* found = FetchPage(fb, index, path.At(foundLevel).page);
    PageBuffer* last = found ? FetchPage(fb, index, leaf.page) : nullptr;
    if (!last || !BeginPageChange(fb, found) || !BeginPageChange(fb, last))
        return false;
    uint8_t* target = found->Item(foundItem);
    const int32_t child = ItemChild(target);
    std::memcpy(target, last->Item(leaf.item), last->stride);
    SetItemChild(target, child);
    last->SetCount(static_cast<uint16_t>(leaf.item - 1));
    underflow = last->Count() < HalfPage(fb, index);
    return true;
}

// Repairs the page at `level` + 1, which has too few items, from its
// neighbour under the parent at `level`.
bool RepairUnderflow(Fileblock& fb, int index, TreePath& path, int level, bool& underflow)
{
    const CursorStep up = path.At(level);
    const int32_t pageNumber = path.At(level + 1).page;
    PageBuffer* parent = FetchPage(fb, index, up.page);
    PageBuffer* page = parent ? FetchPage(fb, index, pageNumber) : nullptr;
    if (!page)
        return false;
    const bool neighbourRight = up.item < parent->Count();
    const int separator = neighbourRight ? up.item + 1 : up.item;
    if (separator < 1)
        return Inconsistent();
    const int32_t neighbourPage = neighbourRight ? parent->Child(separator) : ChildOf(*parent, separator - 1);
    if (neighbourPage == 0 || path.Contains(neighbourPage))
        return Inconsistent();
    PageBuffer* neighbour = FetchPage(fb, index, neighbourPage);
    if (!neighbour || !BeginPageChange(fb, page) || !BeginPageChange(fb, neighbour) || !BeginPageChange(fb, parent))
        return false;

    // Left and right of the separator, in key order.
    PageBuffer& left = neighbourRight ? *page : *neighbour;
    PageBuffer& right = neighbourRight ? *neighbour : *page;
    const int32_t rightPage = neighbourRight ? neighbourPage : pageNumber;
    const int n = HalfPage(fb, index);
    // Items the neighbour can spare, the separator counted on its side.
    const int spare = neighbourRight ? (neighbour->Count() - n + 1) / 2 : (neighbour->Count() + 1 - n) / 2;

    ItemRun& run = SharedItemRun();
    run.Clear(left.stride);
    run.AppendItems(left, 1, left.Count());
    run.AppendSeparator(*parent, separator, right.P0());
    run.AppendItems(right, 1, right.Count());
    if (spare > 0) {
        const int leftCount = neighbourRight ? page->Count() + spare : neighbour->Count() - spare;
        run.Split(leftCount, left, right, rightPage, parent->Item(separator));
        underflow = false;
        return true;
    }
    run.MergeInto(left, *parent, separator);
    underflow = parent->Count() < n;
    return ReleasePage(fb, index, &right);
}

bool DropEmptyRoot(Fileblock& fb, int index)
{
    KeyDescriptor& d = fb.keys[index];
    PageBuffer* root = FetchPage(fb, index, d.root);
    if (!root)
        return false;
    if (root->Count() > 0)
        return true;
    const int32_t below = root->P0();
    if (!BeginPageChange(fb, root) || !ReleasePage(fb, index, root))
        return false;
    d.root = below;
    d.headerChanged = true;
    return true;
}

} // namespace

bool RemoveKey(Fileblock& fb, int index, int32_t reference, std::string_view key)
{
    KeyDescriptor& d = fb.keys[index];
    LocalPath local;
    TreePath& path = local.path;
    int foundLevel = -1;
    int foundItem = 0;
    int32_t page = d.root;
    while (page != 0 && foundLevel < 0) {
        const PageBuffer* buffer = FetchPage(fb, index, page);
        if (!buffer)
            return false;
        const PageSearch search = SearchPage(*buffer, key, reference, d.allowDuplicates != 0);
        if (search.found) {
            foundLevel = path.Depth();
            foundItem = search.item;
        }
        // Found: go on to the predecessor, left of the item.
        const int taken = search.found ? search.item - 1 : search.item;
        if (!path.Push(page, taken))
            return false;
        page = ChildOf(*buffer, taken);
    }
    if (foundLevel < 0) {
        SetIsamError(isamerr::KeyToDeleteNotFound);
        return false;
    }
    while (page != 0) {
        const PageBuffer* buffer = FetchPage(fb, index, page);
        if (!buffer)
            return false;
        const int last = buffer->Count();
        if (last == 0)
            return Inconsistent();
        if (!path.Push(page, last))
            return false;
        page = buffer->Child(last);
    }

    bool underflow = false;
    if (!TakeOutItem(fb, index, path, foundLevel, foundItem, underflow))
        return false;
    for (int level = path.Depth() - 2; level >= 0 && underflow; --level)
        if (!RepairUnderflow(fb, index, path, level, underflow))
            return false;
    if (underflow && !DropEmptyRoot(fb, index))
        return false;
    --d.keyCount;
    d.headerChanged = true;
    return true;
}
