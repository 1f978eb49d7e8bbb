#include "engine/journal_unit.h"

#include "engine/call_guard.h"
#include "engine/fileblock.h"
#include "engine/fileblock_headers.h"
#include "engine/isam.h"
#include "engine/journal.h"
#include "engine/network_part.h"
#include "engine/page_cache.h"
#include "engine/status.h"

namespace {

uint64_t Entry(int file, int32_t number)
{
    return (uint64_t{static_cast<uint32_t>(file)} << 32) | static_cast<uint32_t>(number);
}

void Reset(JournalUnit& unit)
{
    unit.depth = 0;
    unit.compound = false;
    unit.code = 0;
    unit.failedCode = 0;
    unit.touchedData = unit.touchedIndex = false;
    unit.journaled.clear();
}

// The pages and headers reach the files after the journal that protects
// them has reached the disk, and the files reach the disk before the
// journal is emptied. A marked unit that journaled the data header says
// where the header it writes ends, so that the journal still fits the files.
bool Commit(Fileblock& fb)
{
    const JournalUnit& unit = fb.unit;
    if (fb.journalEnd == 1)
        return true;
    return (!unit.compound || !JournaledInUnit(fb, 0, kNoLink) || JournalDataExtent(fb)) && FlushJournal(fb) &&
           (!unit.touchedIndex || (FlushFileblockAndHeaders(fb, false) && IsamFlushFile(fb.index, false))) &&
           (!unit.touchedData ||
            ((!fb.keys[0].headerChanged || WriteDataHeader(fb)) && IsamFlushFile(fb.data, false))) &&
           CommitJournal(fb);
}

// Puts back what the unit changed; `code` is reported when that worked.
void RollBack(Fileblock& fb, int32_t code)
{
    if (RepairFileblock(fb))
        SetIsamError(code);
}

bool CommitOrRollBack(Fileblock& fb)
{
    const int32_t code = fb.unit.code;
    const bool committed = Commit(fb);
    if (!committed)
        RollBack(fb, code);
    Reset(fb.unit);
    return committed;
}

// The b-tree refuses these before it changes anything.
bool RefusedUnchanged(int32_t code)
{
    return IsamErrorClassOf(code) == isamclass::NotFound || code == isamerr::KeyTooLong;
}

} // namespace

void EnterUnitStep(Fileblock& fb, UnitStep step)
{
    if (!fb.saveMode)
        return;
    JournalUnit& unit = fb.unit;
    if (unit.depth++ == 0)
        unit.compound = step.compound;
    if (unit.code == 0)
        unit.code = step.failureCode;
}

bool LeaveUnitStep(Fileblock& fb, UnitStep step, bool ok)
{
    if (!fb.saveMode)
        return ok;
    JournalUnit& unit = fb.unit;
    const bool outermost = --unit.depth == 0;
    if (ok)
        return !outermost || CommitOrRollBack(fb);
    const int32_t code = IsamErrorCode;
    if (unit.failedCode != 0) {
        // Rolled back already by the step that failed first.
        SetIsamError(unit.failedCode);
    } else if (RefusedUnchanged(code)) {
        // The unit goes on; one of its own is ended by the repair, which
        // empties the journal.
        if (outermost)
            RollBack(fb, code);
    } else {
        // Before the unit's first change the failure keeps its own code (the
        // repair then only takes the headers in memory back from the files);
        // after it, the save-mode code of the step.
        RollBack(fb, fb.journalEnd == 1 ? code : step.failureCode);
        unit.failedCode = IsamErrorCode;
    }
    if (outermost)
        Reset(unit);
    return false;
}

bool FinishOpenUnit(Fileblock& fb)
{
    JournalUnit& unit = fb.unit;
    if (unit.depth == 0)
        return true;
    if (unit.failedCode != 0) {
        Reset(unit);
        return true;
    }
    return CommitOrRollBack(fb);
}

bool JournaledInUnit(const Fileblock& fb, int file, int32_t number)
{
    return fb.unit.journaled.count(Entry(file, number)) != 0;
}

void NoteJournaled(Fileblock& fb, int file, int32_t number)
{
    fb.unit.journaled.insert(Entry(file, number));
}

bool JournalDataHeader(Fileblock& fb, const KeyDescriptor& before, int32_t link)
{
    fb.unit.touchedData = true;
    if (!JournaledInUnit(fb, 0, kNoLink)) {
        NoteJournaled(fb, 0, kNoLink);
        return JournalHeader(fb, 0, before, link);
    }
    return link == kNoLink || JournalHeader(fb, 0, before, link);
}

bool JournalSectionOnce(Fileblock& fb, int32_t number)
{
    fb.unit.touchedData = true;
    if (JournaledInUnit(fb, 0, number))
        return true;
    NoteJournaled(fb, 0, number);
    return JournalSection(fb, number);
}

void BeginJournalUnit(Fileblock* fb)
{
    if (EnterIsamCall(fb, 0) && fb->saveMode) {
        if (fb->net && !fb->net->writeLocked) {
            SetIsamError(isamerr::NotWriteLocked);
        } else if (fb->unit.depth++ == 0) {
            fb->unit.compound = true;
        }
    }
    LeaveIsamCall(fb);
}

void AbandonJournalUnit(Fileblock* fb)
{
    if (EnterIsamCall(fb, 0) && fb->saveMode && fb->unit.depth > 0 && fb->unit.failedCode == 0) {
        // Later writes fail as after a failed step; a journal that could not
        // be replayed stays for the next open.
        JournalUnit& unit = fb->unit;
        unit.failedCode = unit.code != 0 ? unit.code : kPutRecordStep.failureCode;
        if (!RepairFileblock(*fb))
            unit.failedCode = IsamErrorCode;
    }
    LeaveIsamCall(fb);
}

void EndJournalUnit(Fileblock* fb)
{
    if (EnterIsamCall(fb, 0) && fb->saveMode && fb->unit.depth > 0) {
        if (--fb->unit.depth == 0) {
            if (fb->unit.failedCode != 0)
                Reset(fb->unit);
            else
                CommitOrRollBack(*fb);
        }
    }
    LeaveIsamCall(fb);
}
