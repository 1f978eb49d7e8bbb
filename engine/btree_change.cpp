#include "engine/btree_change.h"

#include "engine/fileblock_headers.h"
#include "engine/page_cache.h"

bool BeginPageChange(Fileblock& fb, PageBuffer* buffer)
{
    if (!MarkChange(fb))
        return false;
    MarkDirty(buffer);
    return true;
}

PageBuffer* TakeNewPage(Fileblock& fb, int index)
{
    if (!MarkChange(fb))
        return nullptr;
    PageBuffer* buffer = NewPage(fb, index);
    if (buffer)
        MarkDirty(buffer);
    return buffer;
}

bool ReleasePage(Fileblock& fb, int index, PageBuffer* buffer)
{
    return MarkChange(fb) && FreePage(fb, index, buffer);
}
