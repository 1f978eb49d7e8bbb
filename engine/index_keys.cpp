#include "engine/index_keys.h"

#include "engine/btree.h"
#include "engine/btree_change.h"
#include "engine/btree_page.h"
#include "engine/btree_path.h"
#include "engine/call_guard.h"
#include "engine/fileblock.h"
#include "engine/page_cache.h"
#include "engine/status.h"

namespace {

// An index number that does not fit the low byte of the flags is out of
// range all the same.
uint32_t WithIndex(uint32_t flags, int index)
{
    return flags | (index >= 1 && index <= 0xFF ? static_cast<uint32_t>(index) : 0u);
}

// Every key change begins and ends here, so that what each change of an
// index needs around it has one place.
template <typename Change>
void RunKeyChange(Fileblock* fb, int index, KeyChange kind, Change change)
{
    if (EnterIsamCall(fb, WithIndex(callflags::KeyWrite, index))) {
        // The pages under the cursor may change: its next step finds its place again.
        fb->keys[index].cursorValid = false;
        if (BeginProtectedKeyChange(*fb, index, kind))
            change(*fb, fb->keys[index]);
        EndProtectedKeyChange(*fb, index, kind);
    }
    LeaveIsamCall(fb);
}

template <typename Query>
void RunKeyQuery(Fileblock* fb, int index, Query query)
{
    if (EnterIsamCall(fb, WithIndex(callflags::KeyRead, index)))
        query(*fb, fb->keys[index]);
    LeaveIsamCall(fb);
}

// The item at the cursor when it was found, else the code of its absence.
// `key` may be null when only the reference is wanted.
void Deliver(Lookup lookup, Fileblock& fb, int index, int32_t absentCode, int32_t& reference, std::string* key)
{
    std::string_view found;
    if (lookup == Lookup::Found && CursorItem(fb, index, reference, found)) {
        if (key)
            key->assign(found);
    } else if (lookup == Lookup::Absent) {
        SetIsamError(absentCode);
    }
}

// After a failed search: steps to the next item when there is one that
// `accept` takes; otherwise the cursor stays where the search left it.
template <typename Accept>
Lookup NextAfterMiss(Fileblock& fb, int index, Accept accept)
{
    KeyDescriptor& d = fb.keys[index];
    const PathSteps savedPath = d.path;
    const uint8_t savedDepth = d.depth;
    Lookup lookup = StepNext(fb, index);
    if (lookup == Lookup::Found) {
        int32_t reference = 0;
        std::string_view key;
        if (!CursorItem(fb, index, reference, key))
            return Lookup::Failed;
        if (!accept(key))
            lookup = Lookup::Absent;
    }
    if (lookup == Lookup::Absent) {
        d.path = savedPath;
        d.depth = savedDepth;
    }
    return lookup;
}

bool AnyKey(std::string_view)
{
    return true;
}

enum class Place { Valid, Lost, Refused };

// A cursor whose index changed under it must find its place again before it
// steps; Refused (with `refusedCode`) when it may not.
Place CursorPlace(KeyDescriptor& d, int32_t refusedCode)
{
    // Without a position there is no place to lose.
    if (d.depth == 0)
        d.cursorValid = true;
    if (d.cursorValid)
        return Place::Valid;
    if (d.repositionAllowed)
        return Place::Lost;
    SetIsamError(refusedCode);
    return Place::Refused;
}

// The cursor is valid and rests on the item with this key (and reference,
// where duplicates are allowed).
bool CursorRestsOn(Fileblock& fb, int index, KeyDescriptor& d, int32_t reference, std::string_view key)
{
    if (!d.cursorValid || d.depth == 0)
        return false;
    const CursorStep top = CursorPath(d).Top();
    const PageBuffer* buffer = FetchPage(fb, index, top.page);
    return buffer && top.item >= 1 && top.item <= buffer->Count() &&
           CompareWithItem(key, reference, d.allowDuplicates != 0, *buffer, top.item) == 0;
}

// A failed search leaves the cursor at the next smaller item, if any.
Lookup SmallerAfterMiss(const KeyDescriptor& d)
{
    return d.depth > 0 ? Lookup::Found : Lookup::Absent;
}

} // namespace

void AddKey(Fileblock* fb, int index, int32_t reference, const std::string& key)
{
    RunKeyChange(fb, index, KeyChange::Add, [&](Fileblock& f, const KeyDescriptor& d) {
        const std::string_view cut = CutKey(key);
        if (cut.size() > d.keyLength)
            SetIsamError(isamerr::KeyTooLong);
        else
            InsertKey(f, index, reference, cut);
    });
}

void DeleteKey(Fileblock* fb, int index, int32_t reference, const std::string& key)
{
    RunKeyChange(fb, index, KeyChange::Delete,
                 [&](Fileblock& f, const KeyDescriptor&) { RemoveKey(f, index, reference, CutKey(key)); });
}

void FindKey(Fileblock* fb, int index, int32_t& reference, const std::string& key)
{
    RunKeyQuery(fb, index, [&](Fileblock& f, const KeyDescriptor& d) {
        const std::string_view cut = CutKey(key);
        Lookup lookup = SearchWithCursor(f, index, cut, 0);
        // Equal keys sort by reference: the first of them follows the miss.
        if (lookup == Lookup::Absent && d.allowDuplicates)
            lookup = NextAfterMiss(f, index, [cut](std::string_view next) { return next == cut; });
        Deliver(lookup, f, index, isamerr::KeyNotFound, reference, nullptr);
    });
}

void SearchKey(Fileblock* fb, int index, int32_t& reference, std::string& key)
{
    RunKeyQuery(fb, index, [&](Fileblock& f, const KeyDescriptor&) {
        Lookup lookup = SearchWithCursor(f, index, CutKey(key), 0);
        if (lookup == Lookup::Absent)
            lookup = NextAfterMiss(f, index, AnyKey);
        Deliver(lookup, f, index, isamerr::NoKeyAtOrAbove, reference, &key);
    });
}

void FindKeyAndRef(Fileblock* fb, int index, int32_t& reference, std::string& key, int direction)
{
    RunKeyQuery(fb, index, [&](Fileblock& f, const KeyDescriptor& d) {
        Lookup lookup = SearchWithCursor(f, index, CutKey(key), reference);
        int32_t absentCode = isamerr::NoKeyAndReference;
        if (lookup == Lookup::Absent && direction > 0) {
            lookup = NextAfterMiss(f, index, AnyKey);
            absentCode = isamerr::NoNextKey;
        } else if (lookup == Lookup::Absent && direction < 0) {
            lookup = SmallerAfterMiss(d);
            absentCode = isamerr::NoPrevKey;
        }
        Deliver(lookup, f, index, absentCode, reference, &key);
    });
}

void NextKey(Fileblock* fb, int index, int32_t& reference, std::string& key)
{
    RunKeyQuery(fb, index, [&](Fileblock& f, KeyDescriptor& d) {
        const Place place = CursorPlace(d, isamerr::NoPositionForNext);
        if (place == Place::Refused)
            return;
        if (place == Place::Lost && SearchWithCursor(f, index, CutKey(key), reference) == Lookup::Failed)
            return;
        Deliver(StepNext(f, index), f, index, isamerr::NoNextKey, reference, &key);
    });
}

void NextKeyAfter(Fileblock* fb, int index, int32_t& reference, std::string& key)
{
    RunKeyQuery(fb, index, [&](Fileblock& f, KeyDescriptor& d) {
        const std::string_view cut = CutKey(key);
        if (!CursorRestsOn(f, index, d, reference, cut)) {
            // Absent: the cursor rests on the greatest smaller item, or before the first.
            if (!IsamOkFlag || SearchWithCursor(f, index, cut, reference) == Lookup::Failed)
                return;
        }
        Deliver(StepNext(f, index), f, index, isamerr::NoNextKey, reference, &key);
    });
}

void PrevKey(Fileblock* fb, int index, int32_t& reference, std::string& key)
{
    RunKeyQuery(fb, index, [&](Fileblock& f, KeyDescriptor& d) {
        const Place place = CursorPlace(d, isamerr::NoPositionForPrev);
        if (place == Place::Refused)
            return;
        if (place == Place::Lost) {
            const Lookup lookup = SearchWithCursor(f, index, CutKey(key), reference);
            if (lookup == Lookup::Failed)
                return;
            // Gone: the next smaller item comes at once.
            if (lookup == Lookup::Absent) {
                Deliver(SmallerAfterMiss(d), f, index, isamerr::NoPrevKey, reference, &key);
                return;
            }
        }
        Deliver(StepPrev(f, index), f, index, isamerr::NoPrevKey, reference, &key);
    });
}

int32_t KeysInIndex(Fileblock* fb, int index)
{
    int32_t count = 0;
    RunKeyQuery(fb, index, [&](Fileblock&, const KeyDescriptor& d) { count = d.keyCount; });
    return IsamOkFlag ? count : 0;
}
