#include "engine/call_guard.h"
#include "engine/engine_state.h"
#include "engine/fileblock_headers.h"
#include "engine/free_chain.h"
#include "engine/isam.h"

bool AddDataRecord(Fileblock& fb, int32_t& number, const void* record)
{
    if (!MarkChange(fb))
        return false;
    KeyDescriptor& d = fb.keys[0];
    const int32_t oldFirstFree = d.firstFree;
    if (!AllocRecordNumber(fb, 0, number))
        return false;
    if (IsamWriteAt(fb.data, fb.RecordPosition(number), d.size, record))
        return true;
    // Put the chain back as it was in memory.
    if (d.lastAllocationReused) {
        d.firstFree = oldFirstFree;
        ++d.numberFree;
    } else {
        --d.highest;
    }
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
    return MarkChange(fb) && FreeRecordNumber(fb, 0, number);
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
