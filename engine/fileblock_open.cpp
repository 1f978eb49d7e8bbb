/*
 * Opens and closes a fileblock, that is its data file, its index file and the dialog file, which
 * holds either workstation slots or a journal. An open goes through the files in a fixed order,
 * since the slot size used to judge the dialog file depends on the key count in the data header.
 * What it has acquired is noted in a progress record, so that any failing step can be unwound.
 * Only a complete open is signed, entered in the engine's list and handed to the caller. Both ways
 * of closing look the handle up in that list first.
 */
#include "engine/call_guard.h"
#include "engine/dialog_file.h"
#include "engine/engine_state.h"
#include "engine/error_codes.h"
#include "engine/fileblock_headers.h"
#include "engine/fileblock_names.h"
#include "engine/isam.h"
#include "engine/journal.h"
#include "engine/journal_unit.h"
#include "engine/network_locks.h"
#include "engine/network_part.h"
#include "engine/page_cache.h"
#include "engine/random_source.h"
#include "engine/region_locks.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

// Derives an index's key length from its page size. The arithmetic is the
// file format's own check; it is done in 64 bits so that a damaged page size
// cannot overflow.
bool KeyLengthFromPageSize(KeyDescriptor& d)
{
    // Both limits on the item count are tested before the division below, so a zero count from a
    // damaged header never becomes a divisor.
    if (d.itemsPerPage > kMaxItemsPerPage) {
        SetIsamError(isamerr::TooManyItemsPerPage);
        return false;
    }
    // A page of one item cannot be split in two halves.
    if (d.itemsPerPage < 2) {
        SetIsamError(isamerr::Damaged);
        return false;
    }
    // Solves size = 6 + items * (keyLength + 9) for the key length, scaled by 10000 so that a
    // remainder shows. With 10 items and a size of 196, g is 190000, h is 100000 and the key
    // length 10. One byte more gives h = 101000, which the next test refuses.
    const int64_t g = (10000 * int64_t{d.size} - 60000) / d.itemsPerPage;
    const int64_t h = g - 90000;
    if (h % 10000 != 0) {
        SetIsamError(isamerr::BadPageSize);
        return false;
    }
    // Together the two bounds admit key lengths 1 to 40, so the narrowing to a byte below loses
    // nothing.
    if (h > 400000 || g < 100000) {
        SetIsamError(isamerr::BadMaxKeyLength);
        return false;
    }
    d.keyLength = static_cast<uint8_t>(h / 10000);
    return true;
}

// Loads the header of each index and lays the indexes' pages side by side in one row. An index's
// offset is the sum of the page sizes before it: sizes 196 and 256 give offsets 0 and 196 and a
// row of 452. The row count follows the index with the highest page number. Entry 0 of the keys
// describes the data file, so indexes count from 1.
bool ReadIndexHeaders(Fileblock& fb)
{
    fb.rowSize = 0;
    fb.rowsPresent = 0;
    for (int k = 1; k <= fb.numberOfKeys; ++k) {
        KeyDescriptor& d = fb.keys[static_cast<size_t>(k)];
        d.slotOffset = fb.rowSize;
        if (!LoadIndexHeader(fb, k) || !KeyLengthFromPageSize(d))
            return false;
        if (!IndexHeaderSound(d)) {
            SetIsamError(isamerr::NeedsReindex);
            return false;
        }
        fb.rowSize += d.size;
        fb.rowsPresent = std::max(fb.rowsPresent, d.highest);
        // Cursor and header-change state belongs to this open alone, so it starts afresh whatever
        // the file holds.
        d.depth = 0;
        d.headerChanged = d.headerWritten = false;
        d.repositionAllowed = true;
        d.cursorValid = false;
    }
    return true;
}

// The data and index part of an open (the dialog file is handled around it).
bool OpenDataAndIndexFiles(Fileblock& fb, const FileblockNames& names, bool shared, bool readOnly)
{
    fb.data.name = WithExtension(names.dataBase, kDataExtension);
    if (!IsamOpenFile(fb.data, shared, readOnly)) {
        // Only a rebuild may go on from a save file: nobody creates a new,
        // empty data set over it.
        if (IsamErrorCode == isamerr::FileNotFound && IsamFileExists(WithExtension(names.saveBase, kSaveExtension)))
            SetIsamError(isamerr::SaveFileWithoutData);
        return false;
    }
    uint8_t header[kDataHeaderSize];
    if (!IsamReadAt(fb.data, 0, kDataHeaderSize, header))
        return false;
    KeyDescriptor data;
    uint8_t numberOfKeys = 0;
    DecodeDataHeader(header, data, numberOfKeys);
    // The header is checked before the key count sizes the array and the record size reaches the
    // sections.
    if (const int32_t fault = DataHeaderFault(data, numberOfKeys); fault != 0) {
        SetIsamError(fault);
        return false;
    }
    fb.numberOfKeys = numberOfKeys;
    try {
        fb.keys.assign(numberOfKeys + 1u, KeyDescriptor{});
    } catch (const std::bad_alloc&) {
        SetIsamError(isamerr::NoMemoryForKeys);
        return false;
    }
    fb.keys[0] = data;
    fb.sections.Reset(data.size);
    if (numberOfKeys > 0) {
        fb.index.name = WithExtension(names.indexBase, kIndexExtension);
        if (!IsamOpenFile(fb.index, shared, readOnly)) {
            // The two exceptions say nothing about the index itself, so they are passed on; any
            // other failure is reported as one that a re-index can cure.
            if (IsamErrorCode != isamerr::TooManyOpenFiles && IsamErrorCode != isamerr::DriveNotReady)
                SetIsamError(isamerr::NeedsReindex);
            return false;
        }
        if (!ReadIndexHeaders(fb))
            return false;
    }
    // Tested last, so a nonzero byte here refuses the open even when every index header was read
    // and found sound.
    if (header[20] != 0) {
        SetIsamError(isamerr::NeedsReindex);
        return false;
    }
    fb.changed = false;
    return true;
}

// What an open has done so far, undone in reverse order on failure.
struct OpenProgress {
    Fileblock& fb;
    std::string dialogName;
    bool dialogCreated = false;
    bool gateLocked = false;

    void Undo()
    {
        // The unlocks and closes below can change the engine status, so the failure that caused
        // the undo is kept and put back at the end.
        const bool ok = IsamOkFlag;
        const int32_t code = IsamErrorCode;
        // The slot number is read before the network part is freed, and the region is unlocked
        // while the dialog file is still open.
        if (fb.net && fb.net->ownSlot != 0)
            UnlockRegion(fb.dialog.handle, kSlotTakenBase - fb.net->ownSlot, 1);
        fb.net.reset();
        IsamCloseFile(fb.index);
        IsamCloseFile(fb.data);
        if (gateLocked)
            UnlockRegion(fb.dialog.handle, kSlotAreaStart, 1);
        IsamCloseFile(fb.dialog);
        // Only a dialog file made by this open is deleted; one that was already there may hold
        // slots or a journal.
        if (dialogCreated)
            DeleteDialogFile(dialogName);
        IsamOkFlag = ok;
        IsamErrorCode = code;
    }
};

// None means there is no dialog file and none is needed; Fresh, that its contents have yet to be
// set up; Valid, that it holds a usable slot area; Journal, anything else, which is repaired
// before use.
enum class DialogState { None, Fresh, Valid, Journal };

// Leaves the dialog file open, or closed with a clear status when it is absent and not needed.
// `existed` stays false for a file created here, which the classification then takes as fresh.
bool OpenDialogFile(OpenProgress& progress, bool shared, bool readOnly, bool dialogNeeded, bool& existed)
{
    Fileblock& fb = progress.fb;
    fb.dialog.name = progress.dialogName;
    fb.dialog.emulateShareMode = false;
    existed = true;
    if (IsamOpenFile(fb.dialog, shared, readOnly))
        return true;
    if (IsamErrorCode != isamerr::FileNotFound)
        return false;
    existed = false;
    ClearIsamStatus();
    if (!dialogNeeded)
        return true;
    if (readOnly) {
        SetIsamError(isamerr::NoDialogFileReadOnly);
        return false;
    }
    const uint8_t zero = 0;
    if (!IsamCreateFile(fb.dialog))
        return false;
    // Noted before the write, so that a failure in writing, closing or reopening still removes the
    // new file.
    progress.dialogCreated = true;
    const bool written = IsamWriteAt(fb.dialog, 0, 1, &zero);
    if (!IsamCloseFile(fb.dialog) || !written)
        return false;
    // The new file is closed and opened again so that it is held in the sharing and access mode
    // asked for.
    return IsamOpenFile(fb.dialog, shared, readOnly);
}

// Judges the dialog file by its size and mark. A slot area takes 3 bytes plus a whole number of
// slots: with a slot size of 20, 43 bytes make two slots, valid for a shared open but classed as a
// journal otherwise, where exactly one is expected. The limit of 65536 slots keeps the workstation
// count, one less, within 16 bits.
bool ClassifyDialogFile(Fileblock& fb, bool existed, bool dialogNeeded, bool shared, DialogState& state, int64_t& size)
{
    size = 0;
    if (!existed) {
        state = dialogNeeded ? DialogState::Fresh : DialogState::None;
        return true;
    }
    if (!IsamFileSize(fb.dialog, size))
        return false;
    state = DialogState::Journal;
    const int u = SlotSize(fb.numberOfKeys);
    if (size == 1) {
        state = DialogState::Fresh;
    } else if (size >= 3 && (size - 3) % u == 0) {
        uint8_t mark[2];
        if (!IsamReadAt(fb.dialog, 1, 2, mark))
            return false;
        const int64_t slots = (size - 3) / u;
        const bool slotCountFits = shared ? slots >= 2 : slots == 1;
        if (DecodeFixed16(mark) == kSlotAreaMark && slotCountFits && slots <= 65536)
            state = DialogState::Valid;
    }
    // A read-only open cannot set up or repair the file, so it accepts only a valid slot area, or
    // a one-byte file when no dialog file is needed.
    if (fb.readOnly && state != DialogState::Valid && !(!dialogNeeded && size == 1)) {
        SetIsamError(isamerr::NoDialogFileReadOnly);
        return false;
    }
    return true;
}

bool CreateNetworkPart(Fileblock& fb, DialogState state, int64_t size, bool noLocks)
{
    try {
        fb.net = std::make_unique<NetworkPart>();
    } catch (const std::bad_alloc&) {
        SetIsamError(isamerr::NoMemoryForNetworkPart);
        return false;
    }
    NetworkPart& net = *fb.net;
    net.noLocks = noLocks;
    net.slotSize = SlotSize(fb.numberOfKeys);
    // A valid file's own slot count wins over the engine's setting, so that this workstation
    // agrees with those already using the file.
    const int64_t slots = state == DialogState::Valid ? (size - 3) / net.slotSize : IsamWorkstations + 1;
    net.workstations = static_cast<uint16_t>(slots - 1);
    net.areaSize = static_cast<int32_t>(slots * net.slotSize);
    return true;
}

} // namespace

void OpenFileblock(Fileblock*& result, const std::string& name, bool readOnly, bool readOnlyNoLocks, bool saveMode,
                   bool network)
{
    result = nullptr;
    if (!EnterEngineCall())
        return;
    if (readOnlyNoLocks)
        readOnly = true;
    if (readOnly)
        saveMode = false;
    const bool shared = network && Engine().networkType != 0;
    const bool useLocks = shared && !readOnlyNoLocks;
    const bool dialogNeeded = network ? !readOnlyNoLocks : saveMode;
    std::unique_ptr<Fileblock> fb;
    try {
        fb = std::make_unique<Fileblock>();
        // Room in the list is reserved now, so that adding the fileblock after a successful open
        // cannot run out of memory and leave it open but unlisted.
        Engine().openFileblocks.reserve(Engine().openFileblocks.size() + 1);
    } catch (const std::bad_alloc&) {
        SetIsamError(isamerr::NoMemoryOnOpen);
        return;
    }
    const FileblockNames names = SplitFileblockName(name);
    OpenProgress progress{*fb, WithExtension(names.dataBase, kDialogExtension)};
    fb->readOnly = readOnly;
    fb->saveMode = saveMode;
    SeedIsamRandom();

    const auto run = [&]() -> bool {
        bool existed = false;
        if (!OpenDialogFile(progress, shared, readOnly, dialogNeeded, existed))
            return false;
        // This lock is held from before the data file is opened until the slot is taken and any
        // repair and first bitmap are done, so opens that use locks pass through one at a time.
        if (useLocks) {
            if (!LockRegion(fb->dialog.handle, kSlotAreaStart, 1, kGateWait, kLockStep)) {
                SetIsamError(isamerr::LockPreventsOpen);
                return false;
            }
            progress.gateLocked = true;
        }
        if (!OpenDataAndIndexFiles(*fb, names, shared, readOnly))
            return false;
        DialogState state = DialogState::None;
        int64_t size = 0;
        if (!ClassifyDialogFile(*fb, existed, dialogNeeded, shared, state, size))
            return false;
        // Setting up or repairing the dialog file needs the fileblock to
        // ourselves. A dialog file that vanished while others still hold the
        // data file open is not started anew beside theirs.
        if ((state == DialogState::Fresh || state == DialogState::Journal) && useLocks &&
            (!NoOtherWorkstation(*fb) || (!existed && IsamFileHeldElsewhere(fb->data)))) {
            SetIsamError(isamerr::RepairNeedsExclusiveUse);
            return false;
        }
        if (network) {
            if (!CreateNetworkPart(*fb, state, size, readOnlyNoLocks))
                return false;
            if (useLocks && !TakeSlot(*fb))
                return false;
        }
        // An existing journal is repaired even when this open does not use save mode. Afterwards
        // the dialog file counts as fresh, so a network open publishes its bitmap anew.
        if (state == DialogState::Journal) {
            if (!RepairFileblock(*fb))
                return false;
            state = DialogState::Fresh;
        }
        if (network && state == DialogState::Fresh && !PublishBitmap(*fb, AllOnes()))
            return false;
        if (progress.gateLocked) {
            if (!UnlockRegion(fb->dialog.handle, kSlotAreaStart, 1)) {
                SetIsamError(isamerr::OpenRegionUnlockFailed);
                return false;
            }
            progress.gateLocked = false;
        }
        // A dialog file left from an earlier mode of use has been repaired by now if it needed it,
        // so it can go. The status is cleared because failing to delete it does not fail the open.
        if (!dialogNeeded && fb->dialog.handle >= 0) {
            if (!IsamCloseFile(fb->dialog))
                return false;
            if (!readOnly) {
                DeleteDialogFile(progress.dialogName);
                ClearIsamStatus();
            }
        }
        return true;
    };
    if (!run()) {
        // The translation comes before the undo, which preserves whatever status it finds.
        if (shared && IsamErrorCode == isamerr::UndefinedOsFailure)
            SetIsamError(isamerr::LockPreventsOpen);
        progress.Undo();
        return;
    }
    fb->signature = kFileblockSignature;
    Engine().openFileblocks.push_back(fb.get());
    result = fb.release();
}

// Up to the release of the slot, a failure returns with the fileblock still listed and the handle
// intact. From there on it is always torn down: the handle becomes null even when the status
// reports a failed close.
void CloseFileblock(Fileblock*& fb)
{
    EngineState& engine = Engine();
    if (!EnterIsamCall(fb, 0))
        return;
    auto listed = std::find(engine.openFileblocks.begin(), engine.openFileblocks.end(), fb);
    if (listed == engine.openFileblocks.end()) {
        SetIsamError(isamerr::FileblockNotOpen);
        return;
    }
    // A unit of change left open ends with the fileblock.
    if (!FinishOpenUnit(*fb) || !ReleaseNetworkLocks(*fb))
        return;
    if (IsSingleUser(*fb) && !fb->saveMode && !fb->readOnly) {
        if (!FlushFileblockAndHeaders(*fb, false) || !WriteDataHeader(*fb))
            return;
    }
    // An empty journal is a dialog file of one byte: a read-only open, here or
    // in another installation, refuses any other state but a slot area.
    if (IsSingleUser(*fb) && fb->saveMode && !fb->readOnly && fb->journalEnd == 1 &&
        !IsamWriteAt(fb->dialog, 1, 0, nullptr))
        return;
    bool closed = ReleaseSlotAndDialog(*fb);
    DropFileblockPages(*fb);
    // Both files are closed whatever the other gives.
    const bool indexClosed = IsamCloseFile(fb->index);
    const bool dataClosed = IsamCloseFile(fb->data);
    closed = indexClosed && dataClosed && closed;
    engine.openFileblocks.erase(listed);
    fb->signature = 0;
    delete fb;
    fb = nullptr;
    if (!closed)
        SetIsamError(isamerr::CloseFailed);
}

// Gives up a fileblock without flushing it or finishing an open unit, ignoring failures on the way
// and leaving the caller's engine status as it was. The pointer is only compared until it is found
// in the list, so a null or already closed handle is left alone.
void DiscardFileblock(Fileblock*& fb)
{
    EngineState& engine = Engine();
    const auto listed = std::find(engine.openFileblocks.begin(), engine.openFileblocks.end(), fb);
    if (listed == engine.openFileblocks.end())
        return;
    const SavedIsamStatus status;
    ReleaseNetworkLocks(*fb);
    ReleaseSlotAndDialog(*fb);
    DropFileblockPages(*fb);
    IsamCloseFile(fb->index);
    IsamCloseFile(fb->data);
    engine.openFileblocks.erase(listed);
    fb->signature = 0;
    delete fb;
    fb = nullptr;
    status.Restore();
}
