/*
 * Hands out and takes back the numbers of data records and index pages. The number freed last is
 * the next one taken, and the highest number grows only when the chain is empty. Heads and counts
 * change in the descriptor in memory, with headerChanged set. At most one link waits in
 * fb.pendingLink, so freeing another record there first writes the waiting one out.
 */
#include "engine/free_chain.h"

#include "engine/coding.h"
#include "engine/fileblock.h"
#include "engine/section_reader.h"
#include "engine/status.h"

#include <algorithm>
#include <cstring>

int64_t LinkPosition(const Fileblock& fb, int index, int32_t number)
{
    return index == 0 ? fb.RecordPosition(number) : fb.PagePosition(index, number);
}

namespace {

bool ChainInconsistent()
{
    SetIsamError(isamerr::Damaged);
    return false;
}

} // namespace

bool AllocRecordNumber(Fileblock& fb, int index, int32_t& number)
{
    KeyDescriptor& d = fb.keys[index];
    d.headerChanged = true;
    if (d.firstFree == -1) {
        d.lastAllocationReused = false;
        // A number below 1 would be record 0 or the row of index headers.
        if (d.highest < 0 || d.highest == INT32_MAX)
            return ChainInconsistent();
        number = ++d.highest;
        if (index > 0 && number > fb.rowsPresent) {
            // Row 0 holds the index headers, so with 3 rows present the new one starts at 4 *
            // rowSize. A failed write gives the number back.
            if (!IsamWriteZeros(fb.index, (int64_t{fb.rowsPresent} + 1) * fb.rowSize, fb.rowSize)) {
                --d.highest;
                return false;
            }
            ++fb.rowsPresent;
        }
        return true;
    }
    const int32_t head = d.firstFree;
    if (head < 1 || head > d.highest)
        return ChainInconsistent();
    uint8_t bytes[4];
    if (index == 0) {
        SectionReader reader(fb);
        if (!reader.ReadPart(head, 0, 4, bytes))
            return false;
    } else if (!IsamReadAt(fb.index, LinkPosition(fb, index, head), 4, bytes)) {
        return false;
    }
    const int32_t link = DecodeSigned32(bytes);
    // A link to itself would hand the same number out twice.
    if (link == 0 || link > d.highest || link < -1 || link == head)
        return ChainInconsistent();
    // The head moves only once its link is read and checked, so a failure leaves the chain as it
    // was. With 7 leading to 3, number 7 is handed out and 3 becomes the head.
    number = head;
    d.firstFree = link;
    d.lastAllocationReused = true;
    --d.numberFree;
    return true;
}

bool FreeRecordNumber(Fileblock& fb, int index, int32_t number)
{
    KeyDescriptor& d = fb.keys[index];
    // Freeing the head again would make it link to itself.
    if (number == d.firstFree)
        return ChainInconsistent();
    d.headerChanged = true;
    uint8_t bytes[4];
    EncodeFixed32(bytes, static_cast<uint32_t>(d.firstFree));
    if (index == 0 && !fb.saveMode && SectionCacheInForce(fb)) {
        // An earlier link must reach the file before its slot is overwritten, or the chain would
        // break at that record.
        if (!WritePendingLink(fb))
            return false;
        fb.pendingLink.number = number;
        std::memcpy(fb.pendingLink.bytes.data(), bytes, sizeof bytes);
        fb.sections.Patch(number, 0, bytes, sizeof bytes);
    } else if (!(index == 0 ? WriteSectionBytes(fb, number, 0, 4, bytes)
                            : IsamWriteAt(fb.index, LinkPosition(fb, index, number), 4, bytes))) {
        return false;
    }
    d.firstFree = number;
    ++d.numberFree;
    return true;
}

bool WritePendingLink(Fileblock& fb)
{
    if (fb.pendingLink.number == 0)
        return true;
    // A copy: the write forgets the waiting link before it tells the cache.
    const PendingLink link = fb.pendingLink;
    return WriteSectionBytes(fb, link.number, 0, static_cast<int32_t>(link.bytes.size()), link.bytes.data());
}

void PutPendingLink(const Fileblock& fb, int32_t number, int32_t offset, int32_t length, uint8_t* bytes)
{
    const PendingLink& link = fb.pendingLink;
    const auto size = static_cast<int32_t>(link.bytes.size());
    if (link.number == 0 || number != link.number || offset >= size || length <= 0)
        return;
    // Reading 10 bytes from offset 2 gives end = 4, so link bytes 2 and 3 go to the start of the
    // buffer.
    const int32_t end = std::min(size, offset + length);
    std::memcpy(bytes, link.bytes.data() + offset, static_cast<size_t>(end - offset));
}

void ForgetPendingLinkWrittenOver(Fileblock& fb, int32_t first, int32_t count)
{
    const int32_t number = fb.pendingLink.number;
    // The subtraction cannot overflow where first + count could. With first 5 and count 3, number
    // 7 matches and 8 does not.
    if (number != 0 && number >= first && number - first < count)
        fb.pendingLink = {};
}
