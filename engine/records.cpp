#include "engine/call_guard.h"
#include "engine/error_codes.h"
#include "engine/fileblock_headers.h"
#include "engine/free_chain.h"
#include "engine/isam.h"
#include "engine/journal.h"
#include "engine/journal_unit.h"
#include "engine/section_reader.h"

namespace {

// Puts the data file's free chain back in memory after a failed add.
void TakeBackNumber(KeyDescriptor& d, int32_t oldFirstFree)
{
    if (d.lastAllocationReused) {
        d.firstFree = oldFirstFree;
        ++d.numberFree;
    } else {
        --d.highest;
    }
}

} // namespace

// In save mode each record change is a step of a unit (journal_unit.h):
// the data header is journaled before its first change in the unit, a
// section before it is overwritten or freed, and the journal reaches the
// disk before anything in the data file is overwritten, on a network share
// too.
bool AddDataRecord(Fileblock& fb, int32_t& number, const void* record)
{
    if (!MarkChange(fb))
        return false;
    KeyDescriptor& d = fb.keys[0];
    const KeyDescriptor before = d;
    if (!AllocRecordNumber(fb, 0, number))
        return false;
    if (!fb.saveMode) {
        if (WriteSectionBytes(fb, number, 0, d.size, record))
            return true;
        TakeBackNumber(d, before.firstFree);
        return false;
    }
    EnterUnitStep(fb, kAddRecordStep);
    // A record the unit takes held nothing worth keeping: it was free, or
    // lies beyond what the unit's repair leaves of the file. Only a free one
    // waits for the journal that holds its link; an appended one goes past
    // the end of the file, and the header that counts it is written later.
    NoteJournaled(fb, 0, number);
    const bool reused = d.lastAllocationReused;
    const bool ok = JournalDataHeader(fb, before, reused ? d.firstFree : kNoLink) && (!reused || FlushJournal(fb)) &&
                    WriteSectionBytes(fb, number, 0, d.size, record);
    return LeaveUnitStep(fb, kAddRecordStep, ok);
}

bool HasFreeDataRecord(const Fileblock& fb)
{
    return fb.keys[0].firstFree != -1;
}

bool AppendDataRecords(Fileblock& fb, int32_t count, const uint8_t* records)
{
    if (!MarkChange(fb))
        return false;
    KeyDescriptor& d = fb.keys[0];
    const KeyDescriptor before = d;
    const int32_t first = d.highest + 1;
    EnterUnitStep(fb, kAddRecordStep);
    for (int32_t i = 0; i < count; ++i) {
        int32_t number = 0;
        if (!AllocRecordNumber(fb, 0, number) || number != first + i) {
            // A free record was taken: the numbers the caller linked are wrong.
            if (IsamOkFlag)
                SetIsamError(isamerr::Damaged);
            d = before;
            return LeaveUnitStep(fb, kAddRecordStep, false);
        }
        if (fb.saveMode)
            NoteJournaled(fb, 0, number);
    }
    // As AddDataRecord: an appended record waits for nothing but the header's image.
    const bool ok =
        (!fb.saveMode || JournalDataHeader(fb, before, kNoLink)) && WriteSections(fb, first, count, records);
    if (!ok && !fb.saveMode)
        d = before;
    return LeaveUnitStep(fb, kAddRecordStep, ok);
}

bool PutDataRecord(Fileblock& fb, int32_t number, const void* record)
{
    if (number == 0) {
        SetIsamError(isamerr::WriteRecordZero);
        return false;
    }
    // Other workstations learn of the change only through the mark: without
    // it they would go on reading the record as it was.
    if (!MarkChange(fb))
        return false;
    if (!fb.saveMode)
        return WriteSectionBytes(fb, number, 0, fb.RecordLength(), record);
    EnterUnitStep(fb, kPutRecordStep);
    const bool ok = JournalSectionOnce(fb, number) && FlushJournal(fb) &&
                    WriteSectionBytes(fb, number, 0, fb.RecordLength(), record);
    return LeaveUnitStep(fb, kPutRecordStep, ok);
}

bool GetDataRecord(Fileblock& fb, int32_t number, void* record)
{
    SectionReader sections(fb);
    return sections.Read(number, static_cast<uint8_t*>(record));
}

// Returning a record to the free chain writes the link over its first four
// bytes; its section image gives the record back whole.
bool DeleteDataRecord(Fileblock& fb, int32_t number)
{
    if (number < 1 || number > fb.keys[0].highest) {
        SetIsamError(isamerr::BadRecordToDelete);
        return false;
    }
    if (!MarkChange(fb))
        return false;
    if (!fb.saveMode)
        return FreeRecordNumber(fb, 0, number);
    EnterUnitStep(fb, kDeleteRecordStep);
    const bool ok = JournalDataHeader(fb, fb.keys[0], kNoLink) && JournalSectionOnce(fb, number) && FlushJournal(fb) &&
                    FreeRecordNumber(fb, 0, number);
    return LeaveUnitStep(fb, kDeleteRecordStep, ok);
}

void DeleteRecord(Fileblock* fb, int32_t number)
{
    if (EnterIsamCall(fb, callflags::RecordWrite))
        DeleteDataRecord(*fb, number);
    LeaveIsamCall(fb);
}

int32_t FileRecordCount(Fileblock* fb)
{
    int32_t count = 0;
    if (EnterIsamCall(fb, callflags::Reads))
        count = fb->keys[0].highest + 1;
    LeaveIsamCall(fb);
    return IsamOkFlag ? count : 0;
}

int IndexCount(Fileblock* fb)
{
    int count = 0;
    if (EnterIsamCall(fb, 0))
        count = fb->numberOfKeys;
    LeaveIsamCall(fb);
    return count;
}

int32_t RecordLength(Fileblock* fb)
{
    int32_t length = 0;
    if (EnterIsamCall(fb, 0))
        length = fb->RecordLength();
    LeaveIsamCall(fb);
    return length;
}
