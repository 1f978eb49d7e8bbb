// The process-wide cache of index pages, shared by all open fileblocks: two
// fixed pools of buffers, one for the small pages of short keys and one for
// the others, each sized to its pages, each a ring ordered from least to
// most recently used with a hash from (fileblock, index, page) to its
// buffer. Nothing is allocated after the cache is made.
//
// A buffer pointer stays valid only until the next fetch or new page, which
// may reuse the buffer for another page.
#pragma once

#include "engine/page_buffer.h"

#include <cstdint>

struct Fileblock;

// `count` buffers for large pages and three times as many for small ones;
// returns `count`, or 0 when there is no memory for them.
int32_t AllocatePageCache(int32_t count);
void FreePageCache();
int32_t PageCacheSize();

// nullptr with the status set on failure.
PageBuffer* FetchPage(Fileblock& fb, int index, int32_t page);
// Takes a page number from the index's free chain; the buffer's contents are
// left for the caller to set.
PageBuffer* NewPage(Fileblock& fb, int index);
void MarkDirty(PageBuffer* buffer);
// Returns the page to the index's free chain and detaches the buffer.
bool FreePage(Fileblock& fb, int index, PageBuffer* buffer);
bool WritePageBuffer(PageBuffer* buffer);

// Writes every dirty buffer of the fileblock; detaching also forgets them.
bool FlushFileblockPages(Fileblock& fb, bool detach);
// The same, then writes every changed index header.
bool FlushFileblockAndHeaders(Fileblock& fb, bool detach);
void DropFileblockPages(Fileblock& fb);
void DropIndexPages(Fileblock& fb, int index);
// After the fileblock's journal has reached the disk.
void ClearJournaledMarks(const Fileblock& fb);

// The page as stored: page size bytes, zeros after the last item.
void PackPage(const PageBuffer& buffer, int keyLength, int pageSize, uint8_t* out);
