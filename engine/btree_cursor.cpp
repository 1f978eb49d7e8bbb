// The cursor of an index. Its path runs from the root down; the entry at the
// current depth names the item last found or returned, and in an entry above
// it the item whose right subtree the path goes down (0: p0, left of item 1).
// Next goes to the leftmost item of the subtree right of the current one, or
// up to the first entry that has an item left to pass; previous is the mirror
// image.
#include "engine/btree.h"

#include "engine/btree_page.h"
#include "engine/btree_path.h"
#include "engine/page_cache.h"
#include "engine/status.h"

namespace {

Lookup Lost(TreePath& path)
{
    path.Clear();
    return Lookup::Failed;
}

// The page at the top of the path; an item there beyond its count is damage.
const PageBuffer* TopPage(Fileblock& fb, int index, TreePath& path)
{
    const PageBuffer* buffer = FetchPage(fb, index, path.Top().page);
    if (buffer && path.Top().item > buffer->Count()) {
        SetIsamError(isamerr::Damaged);
        return nullptr;
    }
    return buffer;
}

} // namespace

Lookup SearchWithCursor(Fileblock& fb, int index, std::string_view key, int32_t reference)
{
    KeyDescriptor& d = fb.keys[index];
    TreePath path = CursorPath(d);
    path.Clear();
    d.cursorValid = true;
    // A key longer than the leading word is placed by its first eight bytes
    // only, which names share with many of their neighbours: a first look
    // there hits one search in five, and costs more than it saves, so such
    // an index is searched without a span.
    KeySpan span;
    KeySpan* const guide = d.keyLength <= 8 ? &span : nullptr;
    for (int32_t page = d.root; page != 0;) {
        const PageBuffer* buffer = FetchPage(fb, index, page);
        if (!buffer)
            return Lost(path);
        const PageSearch search = SearchPage(*buffer, key, reference, d.allowDuplicates != 0, guide);
        if (!path.Push(page, search.item))
            return Lost(path);
        if (search.found)
            return Lookup::Found;
        page = ChildOf(*buffer, search.item);
    }
    // Leave the cursor at the greatest smaller item.
    while (path.Depth() > 0 && path.Top().item == 0)
        path.Pop();
    return Lookup::Absent;
}

Lookup StepNext(Fileblock& fb, int index)
{
    KeyDescriptor& d = fb.keys[index];
    TreePath path = CursorPath(d);
    int32_t child = d.root;
    if (path.Depth() > 0) {
        const PageBuffer* top = TopPage(fb, index, path);
        if (!top)
            return Lost(path);
        child = ChildOf(*top, path.Top().item);
    }
    for (; child != 0;) {
        const PageBuffer* buffer = FetchPage(fb, index, child);
        if (!buffer || !path.Push(child, 0))
            return Lost(path);
        child = buffer->P0();
    }
    int count = 0;
    while (path.Depth() > 0) {
        const PageBuffer* buffer = TopPage(fb, index, path);
        if (!buffer)
            return Lost(path);
        count = buffer->Count();
        if (path.Depth() < 2 || path.Top().item < count)
            break;
        path.Pop();
    }
    if (path.Depth() == 0 || path.Top().item >= count) {
        path.Clear();
        return Lookup::Absent;
    }
    ++path.Top().item;
    return Lookup::Found;
}

Lookup StepPrev(Fileblock& fb, int index)
{
    KeyDescriptor& d = fb.keys[index];
    TreePath path = CursorPath(d);
    int32_t child = d.root;
    if (path.Depth() > 0) {
        CursorStep& top = path.Top();
        const PageBuffer* buffer = TopPage(fb, index, path);
        if (!buffer)
            return Lost(path);
        child = 0;
        if (top.item > 0) {
            --top.item;
            child = ChildOf(*buffer, top.item);
        }
    }
    for (; child != 0;) {
        const PageBuffer* buffer = FetchPage(fb, index, child);
        if (!buffer)
            return Lost(path);
        const int last = buffer->Count();
        if (!path.Push(child, last))
            return Lost(path);
        child = ChildOf(*buffer, last);
    }
    while (path.Depth() >= 2 && path.Top().item == 0)
        path.Pop();
    if (path.Depth() == 0 || path.Top().item == 0) {
        path.Clear();
        return Lookup::Absent;
    }
    return Lookup::Found;
}

bool CursorItem(Fileblock& fb, int index, int32_t& reference, std::string_view& key)
{
    TreePath path = CursorPath(fb.keys[index]);
    if (path.Depth() == 0) {
        SetIsamError(isamerr::Damaged);
        return false;
    }
    const CursorStep top = path.Top();
    const PageBuffer* buffer = TopPage(fb, index, path);
    if (!buffer)
        return false;
    if (top.item < 1) {
        SetIsamError(isamerr::Damaged);
        return false;
    }
    reference = buffer->Reference(top.item);
    key = buffer->Key(top.item);
    return true;
}
