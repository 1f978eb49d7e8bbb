/*
 * Passes change notices between workstations through one shared file, so that a workstation
 * rereads the headers others have altered. PublishChanges turns the change flags of the fileblock
 * into a bitmap and hands it to PublishBitmap, which merges it into the slots; on the other side
 * ReadOwnSlot fetches the bits and ApplyBitmap acts on them. The slot functions rely on slotSize
 * and ownSlot in the network part being set beforehand.
 */
#include "engine/dialog_file.h"

#include "engine/coding.h"
#include "engine/engine_state.h"
#include "engine/file_names.h"
#include "engine/fileblock.h"
#include "engine/fileblock_headers.h"
#include "engine/network_part.h"
#include "engine/os_error.h"
#include "engine/page_cache.h"
#include "engine/random_source.h"
#include "engine/region_locks.h"
#include "engine/status.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int32_t kChunkLimit = 513;

bool BitSet(const SlotBitmap& bitmap, int bit)
{
    return (bitmap[static_cast<size_t>(bit / 8)] >> (bit % 8)) & 1;
}

void SetBit(SlotBitmap& bitmap, int bit)
{
    bitmap[static_cast<size_t>(bit / 8)] |= static_cast<uint8_t>(1u << (bit % 8));
}

int64_t SlotPosition(const NetworkPart& net, int slot)
{
    return kSlotAreaStart + int64_t{slot} * net.slotSize;
}

bool RereadHeader(Fileblock& fb, int file)
{
    if (file == 0) {
        fb.sections.Drop();
        return ReadDataHeader(fb);
    }
    if (!ReadIndexHeader(fb, file))
        return false;
    KeyDescriptor& d = fb.keys[static_cast<size_t>(file)];
    // The index may have changed elsewhere, so neither the saved cursor position nor its cached
    // pages can be used any longer.
    d.cursorValid = false;
    fb.rowsPresent = std::max(fb.rowsPresent, d.highest);
    DropIndexPages(fb, file);
    return true;
}

} // namespace

uint16_t SlotSize(int numberOfKeys)
{
    // Bits 0 to numberOfKeys + 1 must fit: 6 keys use bits 0 to 7 and get one byte, while 7 keys
    // need bit 8 and get (7 + 1) / 8 + 1 = 2 bytes.
    return static_cast<uint16_t>((numberOfKeys + 1) / 8 + 1);
}

SlotBitmap AllOnes()
{
    SlotBitmap bitmap;
    bitmap.fill(0xFF);
    return bitmap;
}

bool ApplyBitmap(Fileblock& fb, const SlotBitmap& bitmap)
{
    NetworkPart& net = *fb.net;
    const int n = fb.numberOfKeys;
    if (!BitSet(bitmap, n + 1))
        return true;
    // Any change elsewhere may have been to a record the cache holds.
    fb.sections.Drop();
    bool ok = true;
    // The slot is zeroed before the headers are reread, so its bits are gone if a reread then
    // fails; reloadAll below keeps note of that. A read-only fileblock writes nothing and finds
    // the same bits again next time.
    if (!fb.readOnly) {
        const SlotBitmap zeros{};
        ok = IsamWriteAt(fb.dialog, SlotPosition(net, net.ownSlot), net.slotSize, zeros.data());
    }
    for (int file = 0; ok && file <= n; ++file)
        if (BitSet(bitmap, file))
            ok = RereadHeader(fb, file);
    if (!ok)
        net.reloadAll = true;
    return ok;
}

bool ReadOwnSlot(Fileblock& fb, bool& isSlotArea, SlotBitmap& bitmap)
{
    const NetworkPart& net = *fb.net;
    // One read from the start of the file through the own slot: every call
    // in network mode comes here.
    const int64_t end = SlotPosition(net, net.ownSlot) + net.slotSize;
    uint8_t bytes[3 + 13 * 65536 / 8];
    // The stack buffer holds 106499 bytes and spares an allocation; a slot that ends beyond that
    // goes to the vector.
    uint8_t* area = end <= static_cast<int64_t>(sizeof bytes) ? bytes : nullptr;
    std::vector<uint8_t> large;
    if (!area) {
        large.resize(static_cast<size_t>(end));
        area = large.data();
    }
    int64_t got = 0;
    bitmap = {};
    if (!IsamReadUpTo(fb.dialog, 0, end, area, got))
        return false;
    // A file that ends before the own slot is no error: got differs from end, the mark is not
    // decoded, and the bitmap stays all zero.
    isSlotArea = got == end && DecodeFixed16(area + 1) == kSlotAreaMark;
    if (isSlotArea)
        std::copy(area + end - net.slotSize, area + end, bitmap.begin());
    return true;
}

bool PublishBitmap(Fileblock& fb, const SlotBitmap& bitmap)
{
    NetworkPart& net = *fb.net;
    const int u = net.slotSize;
    const int slots = net.workstations + 1;
    // When every file bit is set, OR-ing in the old file bits could add nothing, so the slots are
    // overwritten without being read.
    bool everyFile = true;
    for (int file = 0; file <= fb.numberOfKeys; ++file)
        everyFile = everyFile && BitSet(bitmap, file);
    const int chunkSlots = std::max(1, kChunkLimit / u);
    uint8_t chunk[2 + kChunkLimit + 13];
    bool first = true;
    for (int start = 0; start < slots; start += chunkSlots) {
        const int count = std::min(chunkSlots, slots - start);
        uint8_t* area = chunk + 2;
        const int64_t position = SlotPosition(net, start);
        if (!everyFile && !IsamReadAt(fb.dialog, position, int64_t{count} * u, area))
            return false;
        for (int s = start; s < start + count; ++s) {
            uint8_t* slot = area + (s - start) * u;
            for (int b = 0; b < u; ++b) {
                if (s == net.ownSlot)
                    slot[b] = 0;
                else
                    slot[b] = everyFile ? bitmap[static_cast<size_t>(b)]
                                        : static_cast<uint8_t>(slot[b] | bitmap[static_cast<size_t>(b)]);
            }
        }
        // The first write also stores the slot-area mark in front of the slots.
        if (first) {
            // The mark takes offsets 1 and 2 and slot 0 begins at 3, so mark and first chunk form
            // one contiguous write.
            EncodeFixed16(chunk, kSlotAreaMark);
            if (!IsamWriteAt(fb.dialog, 1, 2 + int64_t{count} * u, chunk))
                return false;
            first = false;
        } else if (!IsamWriteAt(fb.dialog, position, int64_t{count} * u, area)) {
            return false;
        }
    }
    return !IsSingleUser(fb) || IsamFlushFile(fb.dialog, false);
}

bool PublishChanges(Fileblock& fb)
{
    NetworkPart& net = *fb.net;
    SlotBitmap bitmap{};
    if (fb.saveMode) {
        bitmap = AllOnes();
        fb.keys[0].headerChanged = false;
    } else {
        if (!fb.changed)
            return true;
        if (net.publishAll) {
            bitmap = AllOnes();
        } else {
            SetBit(bitmap, fb.numberOfKeys + 1);
            for (int file = 0; file <= fb.numberOfKeys; ++file) {
                const KeyDescriptor& d = fb.keys[static_cast<size_t>(file)];
                if (d.headerChanged || d.headerWritten)
                    SetBit(bitmap, file);
            }
        }
        // Changes go out before the bitmap; published first, the bits could send another
        // workstation to headers not yet written.
        if (!FlushFileblockAndHeaders(fb, false))
            return false;
        const KeyDescriptor& data = fb.keys[0];
        if (!((data.headerChanged || data.headerWritten) ? WriteDataHeader(fb) : WriteOpenMarker(fb, 0)))
            return false;
    }
    if (!PublishBitmap(fb, bitmap))
        return false;
    // Cleared only after success, so a failure before this point leaves the request for all bits
    // standing.
    net.publishAll = false;
    return true;
}

bool TakeSlot(Fileblock& fb)
{
    NetworkPart& net = *fb.net;
    const int w = net.workstations;
    if (w >= 1) {
        // The search runs downward from the random start and wraps from 1 to w: with w = 50 and
        // start 2 it tries 2, 1, 50, 49 and so on, each slot once.
        int slot = IsamRandom(1, w);
        for (int tried = 0; tried < w; ++tried) {
            if (LockRegion(fb.dialog.handle, kSlotTakenBase - slot, 1, 0, 0)) {
                net.ownSlot = static_cast<uint16_t>(slot);
                return true;
            }
            slot = slot == 1 ? w : slot - 1;
        }
    }
    SetIsamError(isamerr::NoWorkstationSlot);
    return false;
}

bool NoOtherWorkstation(Fileblock& fb)
{
    return RegionIsFree(fb.dialog.handle, kExclusivityStart, kExclusivityLength);
}

bool DialogFileHeld(const std::string& name)
{
    const int fd = ::open(ResolveFileName(name).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = !RegionIsFree(fd, kExclusivityStart, kExclusivityLength);
    ::close(fd);
    return held;
}

bool DeleteDialogFile(const std::string& name)
{
    // IsamDeleteFile tests only the share lock, which says nothing about slot-taken bytes, so
    // those are tested here first.
    if (DialogFileHeld(name)) {
        RecordIsamOsFailure(osfn::Delete, oserr::SharingViolation);
        SetIsamError(isamerr::UndefinedOsFailure);
        return false;
    }
    return IsamDeleteFile(name);
}
