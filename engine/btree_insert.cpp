// Insertion: the search goes down to a leaf, then the new item is put in on
// the way back up. A full page first tries to share its items with a
// neighbour (the page right of it under the same parent, else the one left of
// it); only when that neighbour is full too does it split, sending its middle
// item up. A split of the root makes a new root.
//
// Page buffers: the cache holds at least 8 buffers, so the few pages fetched
// for one level (the page, its parent and its neighbour, or the page and a new
// one) stay in it while that level is worked on.
#include "engine/btree.h"

#include "engine/btree_change.h"
#include "engine/btree_page.h"
#include "engine/btree_path.h"
#include "engine/item_run.h"
#include "engine/page_cache.h"
#include "engine/status.h"

namespace {

enum class Growth { Absorbed, Grown, Failed };

bool InsertInconsistent()
{
    SetIsamError(isamerr::Damaged);
    return false;
}

Growth GrowthDamaged()
{
    InsertInconsistent();
    return Growth::Failed;
}

// The page's items in key order with `item` put in after its item `after`.
void GatherWithNewItem(ItemRun& run, const PageBuffer& page, int after, const uint8_t* item)
{
    run.AppendItems(page, 1, after);
    run.Append(item);
    run.AppendItems(page, after + 1, page.Count());
}

// The full page at `level` shares its items, the new one included, with a
// neighbour that has room: the full page keeps the larger half. Absorbed
// when that worked, Grown when the neighbour is full as well.
Growth BalanceWithNeighbour(Fileblock& fb, int index, TreePath& path, int level, const uint8_t* item)
{
    const CursorStep up = path.At(level - 1);
    const CursorStep here = path.At(level);
    PageBuffer* page = FetchPage(fb, index, here.page);
    PageBuffer* parent = page ? FetchPage(fb, index, up.page) : nullptr;
    if (!parent)
        return Growth::Failed;
    const bool neighbourRight = up.item < parent->Count();
    const int separator = neighbourRight ? up.item + 1 : up.item;
    if (separator < 1)
        return GrowthDamaged();
    const int32_t neighbourPage = neighbourRight ? parent->Child(separator) : ChildOf(*parent, separator - 1);
    if (neighbourPage == 0 || path.Contains(neighbourPage))
        return GrowthDamaged();
    PageBuffer* neighbour = FetchPage(fb, index, neighbourPage);
    if (!neighbour)
        return Growth::Failed;
    if (neighbour->Count() >= fb.keys[index].itemsPerPage)
        return Growth::Grown;
    if (!BeginPageChange(fb, page) || !BeginPageChange(fb, neighbour) || !BeginPageChange(fb, parent))
        return Growth::Failed;

    ItemRun& run = SharedItemRun();
    run.Clear(page->stride);
    if (neighbourRight) {
        GatherWithNewItem(run, *page, here.item, item);
        run.AppendSeparator(*parent, separator, neighbour->P0());
        run.AppendItems(*neighbour, 1, neighbour->Count());
        const int spread = run.Size() - 1;
        run.Split((spread + 1) / 2, *page, *neighbour, neighbourPage, parent->Item(separator));
    } else {
        run.AppendItems(*neighbour, 1, neighbour->Count());
        run.AppendSeparator(*parent, separator, page->P0());
        GatherWithNewItem(run, *page, here.item, item);
        const int spread = run.Size() - 1;
        run.Split(spread / 2, *neighbour, *page, here.page, parent->Item(separator));
    }
    return Growth::Absorbed;
}

// Splits the full page at `level`: it keeps the lower half, a new page takes
// the upper half, and the item between them becomes `item`, to be put in one
// level up.
Growth SplitPage(Fileblock& fb, int index, TreePath& path, int level, uint8_t* item)
{
    const CursorStep here = path.At(level);
    PageBuffer* page = FetchPage(fb, index, here.page);
    if (!page || !BeginPageChange(fb, page))
        return Growth::Failed;
    PageBuffer* right = TakeNewPage(fb, index);
    if (!right)
        return Growth::Failed;
    ItemRun& run = SharedItemRun();
    run.Clear(page->stride);
    GatherWithNewItem(run, *page, here.item, item);
    run.Split(fb.keys[index].itemsPerPage / 2, *page, *right, right->page, item);
    return Growth::Grown;
}

// Puts `item` in after the item taken at `level`. Grown when it comes back
// as the item to put in one level up.
Growth InsertAtLevel(Fileblock& fb, int index, TreePath& path, int level, uint8_t* item)
{
    const CursorStep here = path.At(level);
    PageBuffer* page = FetchPage(fb, index, here.page);
    if (!page)
        return Growth::Failed;
    if (page->Count() < fb.keys[index].itemsPerPage) {
        if (!BeginPageChange(fb, page))
            return Growth::Failed;
        InsertItemAt(*page, here.item + 1, item);
        return Growth::Absorbed;
    }
    if (level > 0) {
        const Growth balanced = BalanceWithNeighbour(fb, index, path, level, item);
        if (balanced != Growth::Grown)
            return balanced;
    }
    return SplitPage(fb, index, path, level, item);
}

bool GrowNewRoot(Fileblock& fb, int index, const uint8_t* item)
{
    KeyDescriptor& d = fb.keys[index];
    PageBuffer* root = TakeNewPage(fb, index);
    if (!root)
        return false;
    root->SetCount(1);
    root->SetP0(d.root);
    std::memcpy(root->Item(1), item, root->stride);
    d.root = root->page;
    d.headerChanged = true;
    return true;
}

} // namespace

bool InsertKey(Fileblock& fb, int index, int32_t reference, std::string_view key)
{
    KeyDescriptor& d = fb.keys[index];
    LocalPath local;
    TreePath& path = local.path;
    bool everyPageFull = true;
    for (int32_t page = d.root; page != 0;) {
        const PageBuffer* buffer = FetchPage(fb, index, page);
        if (!buffer)
            return false;
        const PageSearch search = SearchPage(*buffer, key, reference, d.allowDuplicates != 0);
        if (search.found) {
            SetIsamError(isamerr::DuplicateKey);
            return false;
        }
        if (!path.Push(page, search.item))
            return false;
        everyPageFull = everyPageFull && buffer->Count() >= d.itemsPerPage;
        page = ChildOf(*buffer, search.item);
    }
    // Splitting every page of a tree of full height would make it too high.
    if (path.Depth() == kMaxHeight && everyPageFull)
        return InsertInconsistent();

    ItemBytes item = MakeItem(reference, key);
    Growth growth = Growth::Grown;
    for (int level = path.Depth() - 1; level >= 0 && growth == Growth::Grown; --level)
        growth = InsertAtLevel(fb, index, path, level, item.data());
    if (growth == Growth::Failed || (growth == Growth::Grown && !GrowNewRoot(fb, index, item.data())))
        return false;
    ++d.keyCount;
    d.headerChanged = true;
    return true;
}
