#include "engine/call_guard.h"
#include "engine/engine_state.h"
#include "engine/fileblock_headers.h"
#include "engine/fileblock_names.h"
#include "engine/isam.h"
#include "engine/network_part.h"
#include "engine/page_cache.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

// Derives an index's key length from its page size. The arithmetic is the
// file format's own check; it is done in 64 bits so that a damaged page size
// cannot overflow.
bool KeyLengthFromPageSize(KeyDescriptor& d)
{
    if (d.itemsPerPage > kMaxItemsPerPage) {
        SetIsamError(10122);
        return false;
    }
    // A page of one item cannot be split in two halves.
    if (d.itemsPerPage < 2) {
        SetIsamError(10170);
        return false;
    }
    const int64_t g = (10000 * int64_t{d.size} - 60000) / d.itemsPerPage;
    const int64_t h = g - 90000;
    if (h % 10000 != 0) {
        SetIsamError(10120);
        return false;
    }
    if (h > 400000 || g < 100000) {
        SetIsamError(10121);
        return false;
    }
    d.keyLength = static_cast<uint8_t>(h / 10000);
    return true;
}

bool ReadIndexHeaders(Fileblock& fb)
{
    fb.rowSize = 0;
    fb.rowsPresent = 0;
    for (int k = 1; k <= fb.numberOfKeys; ++k) {
        KeyDescriptor& d = fb.keys[static_cast<size_t>(k)];
        d.slotOffset = fb.rowSize;
        if (!ReadIndexHeader(fb, k) || !KeyLengthFromPageSize(d))
            return false;
        fb.rowSize += d.size;
        fb.rowsPresent = std::max(fb.rowsPresent, d.highest);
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
    if (!IsamOpenFile(fb.data, shared, readOnly))
        return false;
    uint8_t header[kDataHeaderSize];
    if (!IsamReadAt(fb.data, 0, kDataHeaderSize, header))
        return false;
    KeyDescriptor data;
    uint8_t numberOfKeys = 0;
    DecodeDataHeader(header, data, numberOfKeys);
    if (numberOfKeys > kMaxKeys) {
        SetIsamError(10060);
        return false;
    }
    // A record length the engine could never have written: the file is damaged.
    if (data.size < kMinRecordLength) {
        SetIsamError(10010);
        return false;
    }
    fb.numberOfKeys = numberOfKeys;
    try {
        fb.keys.assign(numberOfKeys + 1u, KeyDescriptor{});
    } catch (const std::bad_alloc&) {
        SetIsamError(10030);
        return false;
    }
    fb.keys[0] = data;
    if (numberOfKeys > 0) {
        fb.index.name = WithExtension(names.indexBase, kIndexExtension);
        if (!IsamOpenFile(fb.index, shared, readOnly)) {
            if (IsamErrorCode != 9901 && IsamErrorCode != 10110)
                SetIsamError(10010);
            return false;
        }
        if (!ReadIndexHeaders(fb))
            return false;
    }
    if (header[20] != 0) {
        SetIsamError(10010);
        return false;
    }
    fb.changed = false;
    return true;
}

void CloseFilesQuietly(Fileblock& fb)
{
    const bool ok = IsamOkFlag;
    const int32_t code = IsamErrorCode;
    IsamCloseFile(fb.index);
    IsamCloseFile(fb.data);
    IsamCloseFile(fb.dialog);
    IsamOkFlag = ok;
    IsamErrorCode = code;
}

} // namespace

void OpenFileblock(Fileblock*& result, const std::string& name, bool readOnly, bool readOnlyNoLocks,
                   bool saveMode, bool network)
{
    result = nullptr;
    if (!EnterEngineCall())
        return;
    if (readOnlyNoLocks)
        readOnly = true;
    if (readOnly)
        saveMode = false;
    const bool shared = network && Engine().networkType != 0;
    std::unique_ptr<Fileblock> fb;
    try {
        fb = std::make_unique<Fileblock>();
        Engine().openFileblocks.reserve(Engine().openFileblocks.size() + 1);
    } catch (const std::bad_alloc&) {
        SetIsamError(10100);
        return;
    }
    const FileblockNames names = SplitFileblockName(name);
    if (!OpenDataAndIndexFiles(*fb, names, shared, readOnly)) {
        CloseFilesQuietly(*fb);
        return;
    }
    fb->readOnly = readOnly;
    fb->saveMode = saveMode;
    fb->signature = kFileblockSignature;
    Engine().openFileblocks.push_back(fb.get());
    result = fb.release();
}

void CloseFileblock(Fileblock*& fb)
{
    EngineState& engine = Engine();
    if (!EnterIsamCall(fb, 0))
        return;
    auto listed = std::find(engine.openFileblocks.begin(), engine.openFileblocks.end(), fb);
    if (listed == engine.openFileblocks.end()) {
        SetIsamError(10080);
        return;
    }
    if (IsSingleUser(*fb) && !fb->saveMode && !fb->readOnly) {
        if (!FlushFileblockAndHeaders(*fb, false) || !WriteDataHeader(*fb)) {
            LeaveIsamCall(fb);
            return;
        }
    }
    DropFileblockPages(*fb);
    const bool closed = IsamCloseFile(fb->dialog) & IsamCloseFile(fb->index) & IsamCloseFile(fb->data);
    engine.openFileblocks.erase(listed);
    fb->signature = 0;
    delete fb;
    fb = nullptr;
    if (!closed)
        SetIsamError(10160);
}
