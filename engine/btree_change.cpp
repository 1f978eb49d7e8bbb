#include "engine/btree_change.h"

#include "engine/fileblock.h"
#include "engine/fileblock_headers.h"
#include "engine/journal.h"
#include "engine/journal_unit.h"
#include "engine/page_cache.h"
#include "engine/status.h"

namespace {

// The index header as it was when the running key change began.
KeyDescriptor headerBefore;

bool JournalBeforeFirstChange(Fileblock& fb, PageBuffer* buffer)
{
    if (!fb.saveMode || JournaledInUnit(fb, buffer->index, buffer->page))
        return true;
    if (!JournalPage(fb, *buffer))
        return false;
    NoteJournaled(fb, buffer->index, buffer->page);
    buffer->journaled = true;
    return true;
}

// Journals the header for a page taken from the free chain: the first time
// in the unit as it was before the change, later as it was before this page
// was taken, so that each overwritten link of the chain can be put back.
bool JournalTakenPage(Fileblock& fb, int index, const KeyDescriptor& beforeTaking, int32_t page)
{
    const KeyDescriptor& d = fb.keys[static_cast<size_t>(index)];
    const int32_t link = d.lastAllocationReused ? d.firstFree : kNoLink;
    bool ok = true;
    if (!JournaledInUnit(fb, index, kNoLink)) {
        ok = JournalHeader(fb, index, headerBefore, link);
        NoteJournaled(fb, index, kNoLink);
    } else if (d.lastAllocationReused) {
        ok = JournalHeader(fb, index, beforeTaking, link);
    }
    // A new page has no before-image worth keeping.
    NoteJournaled(fb, index, page);
    return ok;
}

constexpr UnitStep StepOf(KeyChange kind)
{
    return kind == KeyChange::Add ? kAddKeyStep : kDeleteKeyStep;
}

} // namespace

bool BeginPageChange(Fileblock& fb, PageBuffer* buffer)
{
    if (!MarkChange(fb) || !JournalBeforeFirstChange(fb, buffer))
        return false;
    MarkDirty(buffer);
    return true;
}

PageBuffer* TakeNewPage(Fileblock& fb, int index)
{
    if (!MarkChange(fb))
        return nullptr;
    const KeyDescriptor beforeTaking = fb.keys[static_cast<size_t>(index)];
    PageBuffer* buffer = NewPage(fb, index);
    if (!buffer)
        return nullptr;
    MarkDirty(buffer);
    if (fb.saveMode) {
        if (!JournalTakenPage(fb, index, beforeTaking, buffer->page))
            return nullptr;
        // A page from the free chain overwrites a link the journal now holds.
        buffer->journaled = fb.keys[static_cast<size_t>(index)].lastAllocationReused;
    }
    return buffer;
}

bool ReleasePage(Fileblock& fb, int index, PageBuffer* buffer)
{
    return MarkChange(fb) && FreePage(fb, index, buffer);
}

bool BeginProtectedKeyChange(Fileblock& fb, int index, KeyChange kind)
{
    if (!fb.saveMode)
        return true;
    EnterUnitStep(fb, StepOf(kind));
    fb.unit.touchedIndex = true;
    headerBefore = fb.keys[static_cast<size_t>(index)];
    if (kind == KeyChange::Delete && !JournaledInUnit(fb, index, kNoLink)) {
        NoteJournaled(fb, index, kNoLink);
        return JournalHeader(fb, index, headerBefore, kNoLink);
    }
    return true;
}

void EndProtectedKeyChange(Fileblock& fb, int index, KeyChange kind)
{
    if (!fb.saveMode)
        return;
    bool ok = IsamOkFlag;
    if (ok && !JournaledInUnit(fb, index, kNoLink)) {
        ok = JournalHeader(fb, index, headerBefore, kNoLink);
        NoteJournaled(fb, index, kNoLink);
    }
    LeaveUnitStep(fb, StepOf(kind), ok);
}
