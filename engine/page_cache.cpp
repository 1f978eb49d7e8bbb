#include "engine/page_cache.h"

#include "engine/fileblock.h"
#include "engine/fileblock_headers.h"
#include "engine/free_chain.h"
#include "engine/journal.h"
#include "engine/status.h"
#include "engine/zeroed_memory.h"

#include <array>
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

// A pool of buffers of one size, with its own ring, least recently used
// first, and its own hash. A flush looks only at the buffers made dirty
// since the last one: every dirty buffer is listed, each at most once, and
// a listed buffer that is clean again leaves the list at the next flush.
struct Pool {
    std::vector<PageBuffer> buffers;
    ZeroedBytes storage;        // the buffers' bytes, one room after another
    std::vector<int> ringOrder; // scratch for reordering, sized with the pool
    std::vector<int> dirty;     // the listed buffers; room for all of them
    PageHash hash;
    int ringHead = 0; // least recently used
    int room = 0;     // bytes of each buffer

    PageBuffer& At(int b) { return buffers[static_cast<size_t>(b)]; }
};

// Pages of up to kSmallPage bytes (keys of up to 7 bytes) go to the small
// pool, all others to the large one; the small pool has three buffers for
// each large one, so that each pool takes about the same memory.
constexpr int kSmallPage = 1024;
constexpr int kSmallPerLarge = 3;
std::array<Pool, 2> pools;

Pool& PoolFor(int pageSize)
{
    return pools[pageSize <= kSmallPage ? 0 : 1];
}

Pool& PoolOf(const PageBuffer& buffer)
{
    return pools[buffer.pool];
}

void Unlink(Pool& pool, int b)
{
    PageBuffer& buffer = pool.At(b);
    if (pool.buffers.size() == 1)
        return;
    pool.At(buffer.prev).next = buffer.next;
    pool.At(buffer.next).prev = buffer.prev;
    if (pool.ringHead == b)
        pool.ringHead = buffer.next;
}

// Links b just before `before` in the ring.
void LinkBefore(Pool& pool, int b, int before)
{
    PageBuffer& buffer = pool.At(b);
    PageBuffer& after = pool.At(before);
    buffer.next = before;
    buffer.prev = after.prev;
    pool.At(after.prev).next = b;
    after.prev = b;
}

void MakeMostRecent(Pool& pool, int b)
{
    if (pool.buffers.size() == 1 || pool.At(pool.ringHead).prev == b)
        return;
    if (pool.ringHead == b) {
        pool.ringHead = pool.At(b).next; // the ring turns by one
        return;
    }
    Unlink(pool, b);
    LinkBefore(pool, b, pool.ringHead);
}

int NumberOf(const Pool& pool, const PageBuffer* buffer)
{
    return static_cast<int>(buffer - pool.buffers.data());
}

void Detach(Pool& pool, int b)
{
    PageBuffer& buffer = pool.At(b);
    if (buffer.owner)
        pool.hash.Erase(pool.buffers, b);
    buffer.owner = nullptr;
    buffer.dirty = false;
    buffer.journaled = false;
}

// Detached buffers go to the least recently used end, keeping ring order, so
// they are reused first; owned buffers follow in their ring order.
void ReorderDetachedFirst(Pool& pool)
{
    const size_t n = pool.buffers.size();
    size_t count = 0;
    for (int pass = 0; pass < 2; ++pass) {
        int b = pool.ringHead;
        for (size_t i = 0; i < n; ++i) {
            if ((pool.At(b).owner != nullptr) == (pass == 1))
                pool.ringOrder[count++] = b;
            b = pool.At(b).next;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        PageBuffer& buffer = pool.buffers[static_cast<size_t>(pool.ringOrder[i])];
        buffer.prev = pool.ringOrder[(i + n - 1) % n];
        buffer.next = pool.ringOrder[(i + 1) % n];
    }
    pool.ringHead = pool.ringOrder[0];
}

// The least recently used buffer, written first when dirty; -1 when that
// write fails (the buffer keeps its page).
int TakeLeastRecent(Pool& pool)
{
    const int b = pool.ringHead;
    PageBuffer& buffer = pool.At(b);
    if (buffer.owner && buffer.dirty && !WritePageBuffer(&buffer))
        return -1;
    Detach(pool, b);
    return b;
}

// Gives the buffer the page of an index it now holds.
void Attach(Pool& pool, int b, Fileblock& fb, int index, int32_t page)
{
    PageBuffer& buffer = pool.At(b);
    buffer.owner = &fb;
    buffer.index = static_cast<uint16_t>(index);
    buffer.stride = static_cast<uint16_t>(fb.keys[index].keyLength + 9);
    buffer.page = page;
    pool.hash.Insert(pool.buffers, b);
    MakeMostRecent(pool, b);
}

bool MakePool(Pool& pool, uint8_t number, int32_t count, int room)
{
    try {
        pool.buffers.assign(static_cast<size_t>(count), PageBuffer{});
        pool.storage = ZeroedBytes(static_cast<size_t>(count), static_cast<size_t>(room));
        pool.ringOrder.assign(pool.buffers.size(), 0);
        pool.dirty.reserve(pool.buffers.size());
        pool.hash.Reset(pool.buffers.size());
    } catch (const std::bad_alloc&) {
        pool = Pool{};
        return false;
    }
    pool.room = room;
    for (int b = 0; b < count; ++b) {
        PageBuffer& buffer = pool.At(b);
        buffer.bytes = pool.storage.get() + static_cast<size_t>(b) * static_cast<size_t>(room);
        buffer.pool = number;
        buffer.prev = (b + count - 1) % count;
        buffer.next = (b + 1) % count;
    }
    pool.ringHead = 0;
    return true;
}

bool PageDamaged()
{
    SetIsamError(isamerr::Damaged);
    return false;
}

} // namespace

int32_t AllocatePageCache(int32_t count)
{
    if (count < 1 || !MakePool(pools[0], 0, count * kSmallPerLarge, kSmallPage) ||
        !MakePool(pools[1], 1, count, kPageBufferSize)) {
        FreePageCache();
        return 0;
    }
    return count;
}

void FreePageCache()
{
    for (Pool& pool : pools)
        pool = Pool{};
}

int32_t PageCacheSize()
{
    return static_cast<int32_t>(pools[1].buffers.size());
}

void PackPage(const PageBuffer& buffer, int keyLength, int pageSize, uint8_t* out)
{
    const int used = kPageHeadSize + buffer.Count() * (keyLength + 9);
    std::memcpy(out, buffer.bytes, static_cast<size_t>(used));
    std::memset(out + used, 0, static_cast<size_t>(pageSize - used));
}

namespace {

// A page read into a buffer: no more items than a page takes, no key longer
// than the index's.
bool PageSound(const PageBuffer& buffer, int keyLength, int itemsPerPage)
{
    const int m = buffer.Count();
    if (m > itemsPerPage)
        return PageDamaged();
    for (int i = 1; i <= m; ++i)
        if (buffer.Item(i)[kItemKeyOffset] > keyLength)
            return PageDamaged();
    return true;
}

} // namespace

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
    const KeyDescriptor& d = fb.keys[index];
    Pool& pool = PoolFor(d.size);
    // The page fetched last, as a cursor fetches its page again, is found
    // without the hash, and it is already the most recent.
    if (PageBuffer& recent = pool.At(pool.At(pool.ringHead).prev);
        recent.owner == &fb && recent.index == index && recent.page == page)
        return &recent;
    const int hit = pool.hash.Find(pool.buffers, &fb, index, page);
    if (hit >= 0) {
        MakeMostRecent(pool, hit);
        return &pool.At(hit);
    }
    if (page < 1 || page > d.highest) {
        PageDamaged();
        return nullptr;
    }
    const int b = TakeLeastRecent(pool);
    if (b < 0)
        return nullptr;
    PageBuffer& buffer = pool.At(b);
    buffer.stride = static_cast<uint16_t>(d.keyLength + 9);
    if (!IsamReadAt(fb.index, fb.PagePosition(index, page), d.size, buffer.bytes) ||
        !PageSound(buffer, d.keyLength, d.itemsPerPage))
        return nullptr;
    Attach(pool, b, fb, index, page);
    return &buffer;
}

PageBuffer* NewPage(Fileblock& fb, int index)
{
    Pool& pool = PoolFor(fb.keys[index].size);
    const int b = TakeLeastRecent(pool);
    if (b < 0)
        return nullptr;
    int32_t page = 0;
    if (!AllocRecordNumber(fb, index, page))
        return nullptr;
    Attach(pool, b, fb, index, page);
    return &pool.At(b);
}

void MarkDirty(PageBuffer* buffer)
{
    buffer->dirty = true;
    if (!buffer->listed) {
        Pool& pool = PoolOf(*buffer);
        buffer->listed = true;
        pool.dirty.push_back(NumberOf(pool, buffer));
    }
}

bool FreePage(Fileblock& fb, int index, PageBuffer* buffer)
{
    // Giving the page back writes its link over the page on disk.
    if (!FlushJournalBeforeWriting(*buffer) || !FreeRecordNumber(fb, index, buffer->page))
        return false;
    Pool& pool = PoolOf(*buffer);
    Detach(pool, NumberOf(pool, buffer));
    ReorderDetachedFirst(pool);
    return true;
}

namespace {

// Writes the fileblock's dirty buffers of the pool, then keeps only the
// buffers still dirty (another fileblock's) in the list.
bool FlushListed(Pool& pool, const Fileblock& fb)
{
    for (size_t i = 0; i < pool.dirty.size(); ++i) {
        PageBuffer& buffer = pool.At(pool.dirty[i]);
        if (buffer.owner == &fb && buffer.dirty && !WritePageBuffer(&buffer))
            return false;
    }
    std::erase_if(pool.dirty, [&](int b) {
        PageBuffer& buffer = pool.At(b);
        buffer.listed = buffer.dirty;
        return !buffer.dirty;
    });
    return true;
}

} // namespace

bool FlushFileblockPages(Fileblock& fb, bool detach)
{
    for (Pool& pool : pools) {
        if (!detach) {
            if (!FlushListed(pool, fb))
                return false;
            continue;
        }
        for (PageBuffer& buffer : pool.buffers) {
            if (buffer.owner != &fb)
                continue;
            if (buffer.dirty && !WritePageBuffer(&buffer))
                return false;
            if (detach)
                Detach(pool, NumberOf(pool, &buffer));
        }
        if (detach && !pool.buffers.empty())
            ReorderDetachedFirst(pool);
    }
    return true;
}

bool FlushFileblockAndHeaders(Fileblock& fb, bool detach)
{
    return FlushFileblockPages(fb, detach) && WriteChangedIndexHeaders(fb);
}

void DropFileblockPages(Fileblock& fb)
{
    for (Pool& pool : pools)
        for (PageBuffer& buffer : pool.buffers)
            if (buffer.owner == &fb)
                Detach(pool, NumberOf(pool, &buffer));
}

void DropIndexPages(Fileblock& fb, int index)
{
    for (Pool& pool : pools)
        for (PageBuffer& buffer : pool.buffers)
            if (buffer.owner == &fb && buffer.index == index)
                Detach(pool, NumberOf(pool, &buffer));
}

void ClearJournaledMarks(const Fileblock& fb)
{
    // A journaled buffer was made dirty when it was journaled, and is dirty
    // until it is written, which clears the mark first: it is listed.
    for (Pool& pool : pools)
        for (const int b : pool.dirty)
            if (PageBuffer& buffer = pool.At(b); buffer.owner == &fb)
                buffer.journaled = false;
}
