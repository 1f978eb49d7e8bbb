#include "engine/call_guard.h"
#include "engine/coding.h"
#include "engine/engine_state.h"
#include "engine/fileblock_headers.h"
#include "engine/free_chain.h"
#include "engine/isam.h"
#include "engine/journal.h"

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

// The end of a journaled record operation: the header reaches the file, the
// journal is emptied; on failure the journal is replayed and `code` reported.
// The data file reaches the disk before the journal is emptied, in network
// mode too: otherwise a power cut could keep the empty journal and lose the
// change it protected, half done.
bool FinishSaveModeStep(Fileblock& fb, bool ok, int32_t code)
{
    if (ok) {
        ok = WriteDataHeader(fb) && IsamFlushFile(fb.data, false);
        if (ok)
            return CommitJournal(fb);
    }
    if (RepairFileblock(fb))
        SetIsamError(code);
    return false;
}

// The journal reaches the disk before what it protects, on a network
// share too.
bool FlushJournal(Fileblock& fb)
{
    return IsamFlushFile(fb.dialog, false);
}

// Returning a record to the free chain writes the link over its first four
// bytes (a head's in-use mark, or a section's continuation mark and data).
// A second image of the data header carries those bytes as the link to
// restore at that record, so that undoing the delete gives the record back
// whole; the header itself comes from the first image. (Bytes that read as
// -2, the "no link" value, cannot be carried; records in use begin with 0,
// sections with 1.)
bool JournalRecordStart(Fileblock& fb, int32_t number)
{
    uint8_t start[4];
    if (!IsamReadAt(fb.data, fb.RecordPosition(number), 4, start))
        return false;
    KeyDescriptor restoreAt = fb.keys[0];
    restoreAt.firstFree = number;
    return JournalHeader(fb, 0, restoreAt, DecodeSigned32(start));
}

bool AddInSaveMode(Fileblock& fb, int32_t& number, const void* record)
{
    KeyDescriptor& d = fb.keys[0];
    const KeyDescriptor before = d;
    if (!AllocRecordNumber(fb, 0, number))
        return false;
    if (!JournalHeader(fb, 0, before, d.lastAllocationReused ? d.firstFree : kNoLink)) {
        TakeBackNumber(d, before.firstFree);
        return false;
    }
    const bool ok = FlushJournal(fb) && IsamWriteAt(fb.data, fb.RecordPosition(number), d.size, record);
    return FinishSaveModeStep(fb, ok, 10001);
}

} // namespace

bool AddDataRecord(Fileblock& fb, int32_t& number, const void* record)
{
    if (!MarkChange(fb))
        return false;
    if (fb.saveMode)
        return AddInSaveMode(fb, number, record);
    KeyDescriptor& d = fb.keys[0];
    const int32_t oldFirstFree = d.firstFree;
    if (!AllocRecordNumber(fb, 0, number))
        return false;
    if (IsamWriteAt(fb.data, fb.RecordPosition(number), d.size, record))
        return true;
    TakeBackNumber(d, oldFirstFree);
    return false;
}

bool PutDataRecord(Fileblock& fb, int32_t number, const void* record)
{
    if (number == 0) {
        SetIsamError(10130);
        return false;
    }
    if (!IsamWriteAt(fb.data, fb.RecordPosition(number), fb.RecordLength(), record))
        return false;
    return !(fb.saveMode && IsSingleUser(fb)) || IsamFlushFile(fb.data, false);
}

bool GetDataRecord(Fileblock& fb, int32_t number, void* record)
{
    return IsamReadAt(fb.data, fb.RecordPosition(number), fb.RecordLength(), record);
}

bool DeleteDataRecord(Fileblock& fb, int32_t number)
{
    if (number < 1 || number > fb.keys[0].highest) {
        SetIsamError(10135);
        return false;
    }
    if (!MarkChange(fb))
        return false;
    if (!fb.saveMode)
        return FreeRecordNumber(fb, 0, number);
    if (!JournalHeader(fb, 0, fb.keys[0], kNoLink) || !JournalRecordStart(fb, number))
        return false;
    const bool ok = FlushJournal(fb) && FreeRecordNumber(fb, 0, number);
    return FinishSaveModeStep(fb, ok, 10002);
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
