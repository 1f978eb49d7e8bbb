#include "engine/page_cache.h"

#include "engine/fileblock.h"
#include "engine/fileblock_headers.h"
#include "engine/free_chain.h"
#include "engine/journal.h"
#include "engine/status.h"

#include <new>
#include <vector>

namespace {

// Open addressing with linear probing over buffer numbers; -1 marks an empty
// slot. Deletion shifts later entries back, so no tombstones build up.
class PageHash {
public:
    void Reset(size_t buffers)
    {
        size_t capacity = 16;
        while (capacity < buffers * 4)
            capacity *= 2;
        slots_.assign(capacity, -1);
    }

    int Find(const std::vector<PageBuffer>& buffers, const Fileblock* owner, int index, int32_t page) const
    {
        for (size_t s = Home(owner, index, page);; s = Next(s)) {
            const int b = slots_[s];
            if (b < 0)
                return -1;
            const PageBuffer& buffer = buffers[static_cast<size_t>(b)];
            if (buffer.owner == owner && buffer.index == index && buffer.page == page)
                return b;
        }
    }

    void Insert(const std::vector<PageBuffer>& buffers, int b)
    {
        const PageBuffer& buffer = buffers[static_cast<size_t>(b)];
        size_t s = Home(buffer.owner, buffer.index, buffer.page);
        while (slots_[s] >= 0)
            s = Next(s);
        slots_[s] = b;
    }

    void Erase(const std::vector<PageBuffer>& buffers, int b)
    {
        const PageBuffer& buffer = buffers[static_cast<size_t>(b)];
        size_t s = Home(buffer.owner, buffer.index, buffer.page);
        while (slots_[s] != b)
            s = Next(s);
        slots_[s] = -1;
        for (size_t t = Next(s); slots_[t] >= 0; t = Next(t)) {
            const PageBuffer& moved = buffers[static_cast<size_t>(slots_[t])];
            const size_t home = Home(moved.owner, moved.index, moved.page);
            // Move back when the gap lies between the entry's home and its slot.
            const bool gapBetween = s <= t ? (home <= s || home > t) : (home <= s && home > t);
            if (gapBetween) {
                slots_[s] = slots_[t];
                slots_[t] = -1;
                s = t;
            }
        }
    }

    void Clear() { slots_.clear(); }

private:
    size_t Home(const Fileblock* owner, int index, int32_t page) const
    {
        uint64_t h = reinterpret_cast<uintptr_t>(owner);
        h ^= (static_cast<uint64_t>(static_cast<uint32_t>(page)) << 8) ^ static_cast<uint64_t>(index);
        h *= 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> 32) & (slots_.size() - 1);
    }
    size_t Next(size_t s) const { return (s + 1) & (slots_.size() - 1); }

    std::vector<int> slots_;
};

std::vector<PageBuffer> buffers;
std::vector<int> ringOrder; // scratch for reordering, sized with the cache
PageHash hash;
int ringHead = 0; // least recently used

void Unlink(int b)
{
    PageBuffer& buffer = buffers[static_cast<size_t>(b)];
    if (buffers.size() == 1)
        return;
    buffers[static_cast<size_t>(buffer.prev)].next = buffer.next;
    buffers[static_cast<size_t>(buffer.next)].prev = buffer.prev;
    if (ringHead == b)
        ringHead = buffer.next;
}

// Links b just before `before` in the ring.
void LinkBefore(int b, int before)
{
    PageBuffer& buffer = buffers[static_cast<size_t>(b)];
    PageBuffer& after = buffers[static_cast<size_t>(before)];
    buffer.next = before;
    buffer.prev = after.prev;
    buffers[static_cast<size_t>(after.prev)].next = b;
    after.prev = b;
}

void MakeMostRecent(int b)
{
    if (buffers.size() == 1 || buffers[static_cast<size_t>(ringHead)].prev == b)
        return;
    if (ringHead == b) {
        ringHead = buffers[static_cast<size_t>(b)].next; // the ring turns by one
        return;
    }
    Unlink(b);
    LinkBefore(b, ringHead);
}

int NumberOf(const PageBuffer* buffer)
{
    return static_cast<int>(buffer - buffers.data());
}

void Detach(int b)
{
    PageBuffer& buffer = buffers[static_cast<size_t>(b)];
    if (buffer.owner)
        hash.Erase(buffers, b);
    buffer.owner = nullptr;
    buffer.dirty = false;
    buffer.journaled = false;
}

// Detached buffers go to the least recently used end, keeping ring order, so
// they are reused first; owned buffers follow in their ring order.
void ReorderDetachedFirst()
{
    const size_t n = buffers.size();
    size_t count = 0;
    for (int pass = 0; pass < 2; ++pass) {
        int b = ringHead;
        for (size_t i = 0; i < n; ++i) {
            if ((buffers[static_cast<size_t>(b)].owner != nullptr) == (pass == 1))
                ringOrder[count++] = b;
            b = buffers[static_cast<size_t>(b)].next;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        PageBuffer& buffer = buffers[static_cast<size_t>(ringOrder[i])];
        buffer.prev = ringOrder[(i + n - 1) % n];
        buffer.next = ringOrder[(i + 1) % n];
    }
    ringHead = ringOrder[0];
}

// The least recently used buffer, written first when dirty; -1 when that
// write fails (the buffer keeps its page).
int TakeLeastRecent()
{
    const int b = ringHead;
    PageBuffer& buffer = buffers[static_cast<size_t>(b)];
    if (buffer.owner && buffer.dirty && !WritePageBuffer(&buffer))
        return -1;
    Detach(b);
    return b;
}

bool PageDamaged()
{
    SetIsamError(isamerr::Damaged);
    return false;
}

} // namespace

int32_t AllocatePageCache(int32_t count)
{
    try {
        buffers.assign(static_cast<size_t>(count), PageBuffer{});
        ringOrder.assign(buffers.size(), 0);
        hash.Reset(buffers.size());
    } catch (const std::bad_alloc&) {
        buffers.clear();
        return 0;
    }
    const int n = static_cast<int>(buffers.size());
    for (int b = 0; b < n; ++b) {
        buffers[static_cast<size_t>(b)].prev = (b + n - 1) % n;
        buffers[static_cast<size_t>(b)].next = (b + 1) % n;
    }
    ringHead = 0;
    return n;
}

void FreePageCache()
{
    buffers.clear();
    buffers.shrink_to_fit();
    ringOrder.clear();
    hash.Clear();
    ringHead = 0;
}

int32_t PageCacheSize()
{
    return static_cast<int32_t>(buffers.size());
}

void PackPage(const PageBuffer& buffer, int keyLength, int pageSize, uint8_t* out)
{
    const int stride = keyLength + 9;
    const int m = buffer.Count();
    const int used = kPageHeadSize + m * stride;
    std::memcpy(out, buffer.bytes.data(), kPageHeadSize);
    for (int i = 1; i <= m; ++i) {
        const int at = kPageHeadSize + (i - 1) * stride;
        // A whole in-memory item is one copy of fixed size, much cheaper than
        // one of the stride's; what it writes beyond the stride, the next
        // items overwrite. Near the end only the stride is copied.
        if (at + kItemStride <= used)
            std::memcpy(out + at, buffer.Item(i), kItemStride);
        else
            std::memcpy(out + at, buffer.Item(i), static_cast<size_t>(stride));
    }
    std::memset(out + used, 0, static_cast<size_t>(pageSize - used));
}

bool UnpackPage(const uint8_t* in, int keyLength, int itemsPerPage, PageBuffer& buffer)
{
    const int stride = keyLength + 9;
    const int m = DecodeFixed16(in);
    if (m > itemsPerPage)
        return PageDamaged();
    std::memcpy(buffer.bytes.data(), in, kPageHeadSize);
    for (int i = 1; i <= m; ++i) {
        const uint8_t* item = in + kPageHeadSize + (i - 1) * stride;
        if (item[kItemKeyOffset] > keyLength)
            return PageDamaged();
        uint8_t* target = buffer.Item(i);
        std::memcpy(target, item, static_cast<size_t>(stride));
        std::memset(target + stride, 0, static_cast<size_t>(kItemStride - stride));
    }
    return true;
}

namespace {

// Write-ahead: a page whose before-image (or, for a page taken from the free
// chain, whose link) is in the journal reaches the index file only after the
// journal has reached the disk.
bool FlushJournalBeforeWriting(const PageBuffer& buffer)
{
    Fileblock& fb = *buffer.owner;
    return !buffer.journaled || !fb.saveMode || FlushJournal(fb);
}

} // namespace

bool WritePageBuffer(PageBuffer* buffer)
{
    Fileblock& fb = *buffer->owner;
    if (!FlushJournalBeforeWriting(*buffer))
        return false;
    const KeyDescriptor& d = fb.keys[buffer->index];
    uint8_t packed[kPageBufferSize];
    PackPage(*buffer, d.keyLength, d.size, packed);
    if (!IsamWriteAt(fb.index, fb.PagePosition(buffer->index, buffer->page), d.size, packed))
        return false;
    buffer->dirty = false;
    return true;
}

PageBuffer* FetchPage(Fileblock& fb, int index, int32_t page)
{
    const int hit = hash.Find(buffers, &fb, index, page);
    if (hit >= 0) {
        MakeMostRecent(hit);
        return &buffers[static_cast<size_t>(hit)];
    }
    const KeyDescriptor& d = fb.keys[index];
    if (page < 1 || page > d.highest) {
        PageDamaged();
        return nullptr;
    }
    const int b = TakeLeastRecent();
    if (b < 0)
        return nullptr;
    PageBuffer& buffer = buffers[static_cast<size_t>(b)];
    uint8_t packed[kPageBufferSize];
    if (!IsamReadAt(fb.index, fb.PagePosition(index, page), d.size, packed) ||
        !UnpackPage(packed, d.keyLength, d.itemsPerPage, buffer))
        return nullptr;
    buffer.owner = &fb;
    buffer.index = static_cast<uint16_t>(index);
    buffer.page = page;
    hash.Insert(buffers, b);
    MakeMostRecent(b);
    return &buffer;
}

PageBuffer* NewPage(Fileblock& fb, int index)
{
    const int b = TakeLeastRecent();
    if (b < 0)
        return nullptr;
    int32_t page = 0;
    if (!AllocRecordNumber(fb, index, page))
        return nullptr;
    PageBuffer& buffer = buffers[static_cast<size_t>(b)];
    buffer.owner = &fb;
    buffer.index = static_cast<uint16_t>(index);
    buffer.page = page;
    hash.Insert(buffers, b);
    MakeMostRecent(b);
    return &buffer;
}

void MarkDirty(PageBuffer* buffer)
{
    buffer->dirty = true;
}

bool FreePage(Fileblock& fb, int index, PageBuffer* buffer)
{
    // Giving the page back writes its link over the page on disk.
    if (!FlushJournalBeforeWriting(*buffer) || !FreeRecordNumber(fb, index, buffer->page))
        return false;
    Detach(NumberOf(buffer));
    ReorderDetachedFirst();
    return true;
}

bool FlushFileblockPages(Fileblock& fb, bool detach)
{
    for (PageBuffer& buffer : buffers) {
        if (buffer.owner != &fb)
            continue;
        if (buffer.dirty && !WritePageBuffer(&buffer))
            return false;
        if (detach)
            Detach(NumberOf(&buffer));
    }
    if (detach)
        ReorderDetachedFirst();
    return true;
}

bool FlushFileblockAndHeaders(Fileblock& fb, bool detach)
{
    return FlushFileblockPages(fb, detach) && WriteChangedIndexHeaders(fb);
}

void DropFileblockPages(Fileblock& fb)
{
    for (PageBuffer& buffer : buffers)
        if (buffer.owner == &fb)
            Detach(NumberOf(&buffer));
}

void DropIndexPages(Fileblock& fb, int index)
{
    for (PageBuffer& buffer : buffers)
        if (buffer.owner == &fb && buffer.index == index)
            Detach(NumberOf(&buffer));
}

void ClearJournaledMarks(const Fileblock& fb)
{
    for (PageBuffer& buffer : buffers)
        if (buffer.owner == &fb)
            buffer.journaled = false;
}
