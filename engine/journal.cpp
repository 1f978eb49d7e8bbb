#include "engine/journal.h"

#include "engine/coding.h"
#include "engine/engine_state.h"
#include "engine/fileblock.h"
#include "engine/fileblock_headers.h"
#include "engine/free_chain.h"
#include "engine/page_cache.h"
#include "engine/status.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kHeaderImageSize = 36;
constexpr size_t kOperationSetLimit = 30;

std::array<int32_t, kOperationSetLimit> operationSet;
size_t operationSetSize = 0;

bool Append(Fileblock& fb, const uint8_t* bytes, int64_t length)
{
    if (!IsamWriteAt(fb.dialog, fb.journalEnd, length, bytes))
        return false;
    fb.journalEnd += length;
    return true;
}

// A journal names only pages and records that existed before its operation:
// anything beyond the end of the file is damage, not something to write.
bool InsideFile(IsamFile& file, int64_t position, int64_t length)
{
    int64_t size = 0;
    return IsamFileSize(file, size) && position + length <= size;
}

// One journal record replayed: go on, the journal ran out (a cut record
// ends it like the end of the file), or the replay failed.
enum class Step { Next, EndOfFile, Failed };

Step ReplayFailed()
{
    SetIsamError(10180);
    return Step::Failed;
}

Step ReplayPage(Fileblock& fb, uint16_t m, int64_t& position)
{
    uint8_t indexBytes[2];
    if (!IsamReadAt(fb.dialog, position, 2, indexBytes))
        return Step::EndOfFile;
    const int index = DecodeFixed16(indexBytes);
    if (index < 1 || index > fb.numberOfKeys)
        return ReplayFailed();
    const KeyDescriptor& d = fb.keys[static_cast<size_t>(index)];
    if (m > d.itemsPerPage)
        return ReplayFailed();
    const int c = kPageHeadSize + m * (d.keyLength + 9);
    uint8_t packed[kPageBufferSize] = {};
    uint8_t trailer[8];
    if (!IsamReadAt(fb.dialog, position + 2, c - 4, packed + 4) ||
        !IsamReadAt(fb.dialog, position + 2 + c - 4, 8, trailer))
        return Step::EndOfFile;
    position += 2 + c - 4 + 8;
    const int32_t page = DecodeSigned32(trailer);
    if (page < 1 || !InsideFile(fb.index, fb.PagePosition(index, page), d.size))
        return ReplayFailed();
    EncodeFixed16(packed, m);
    std::copy(trailer + 4, trailer + 8, packed + 2);
    return IsamWriteAt(fb.index, fb.PagePosition(index, page), d.size, packed) ? Step::Next : ReplayFailed();
}

Step ReplayHeader(Fileblock& fb, int64_t& position, std::array<bool, kMaxKeys + 1>& restored)
{
    uint8_t image[kHeaderImageSize - 2];
    if (!IsamReadAt(fb.dialog, position, sizeof image, image))
        return Step::EndOfFile;
    position += sizeof image;
    const int file = DecodeFixed16(image);
    if (file > fb.numberOfKeys)
        return ReplayFailed();
    KeyDescriptor before = fb.keys[static_cast<size_t>(file)];
    if (file == 0) {
        uint8_t ignoredKeys = 0;
        DecodeDataHeader(image + 2, before, ignoredKeys);
    } else {
        DecodeIndexHeader(image + 2, before);
    }
    const int32_t link = DecodeSigned32(image + 30);
    if (link != kNoLink) {
        // The operation took the old head of the chain and overwrote its link.
        IsamFile& chainFile = file == 0 ? fb.data : fb.index;
        const int64_t linkPosition = LinkPosition(fb, file, before.firstFree);
        if (before.firstFree < 1 || before.firstFree > before.highest || !InsideFile(chainFile, linkPosition, 4))
            return ReplayFailed();
        uint8_t linkBytes[4];
        EncodeFixed32(linkBytes, static_cast<uint32_t>(link));
        if (!IsamWriteAt(chainFile, linkPosition, 4, linkBytes))
            return ReplayFailed();
    }
    if (restored[static_cast<size_t>(file)])
        return Step::Next;
    restored[static_cast<size_t>(file)] = true;
    KeyDescriptor& d = fb.keys[static_cast<size_t>(file)];
    d.firstFree = before.firstFree;
    d.numberFree = before.numberFree;
    d.highest = before.highest;
    d.size = before.size;
    if (file > 0) {
        d.root = before.root;
        d.allowDuplicates = before.allowDuplicates;
        d.keyCount = before.keyCount;
    }
    const bool written = file == 0 ? WriteDataHeader(fb) : WriteIndexHeader(fb, file);
    return written ? Step::Next : ReplayFailed();
}

// After a replay the files hold the truth: a change that failed before its
// header was journaled may have left the headers in memory changed.
bool RereadHeaders(Fileblock& fb)
{
    if (!ReadDataHeader(fb))
        return false;
    for (int k = 1; k <= fb.numberOfKeys; ++k)
        if (!ReadIndexHeader(fb, k))
            return false;
    return true;
}

} // namespace

bool JournalHeader(Fileblock& fb, int fileNumber, const KeyDescriptor& before, int32_t link)
{
    uint8_t image[kHeaderImageSize] = {};
    EncodeFixed16(image, kHeaderImageType);
    EncodeFixed16(image + 2, static_cast<uint16_t>(fileNumber));
    if (fileNumber == 0)
        EncodeDataHeader(before, fb.numberOfKeys, 0, image + 4);
    else
        EncodeIndexHeader(before, image + 4);
    EncodeFixed32(image + 32, static_cast<uint32_t>(link));
    return Append(fb, image, kHeaderImageSize);
}

bool JournalPage(Fileblock& fb, const PageBuffer& page)
{
    const KeyDescriptor& d = fb.keys[page.index];
    uint8_t packed[kPageBufferSize];
    PackPage(page, d.keyLength, d.size, packed);
    const int c = kPageHeadSize + page.Count() * (d.keyLength + 9);
    // The image reuses the packed page: its first four bytes become the
    // type and index number, and the page number and full p0 follow it.
    uint8_t image[kPageBufferSize + 8];
    std::copy(packed, packed + c, image);
    EncodeFixed16(image, page.Count());
    EncodeFixed16(image + 2, page.index);
    EncodeFixed32(image + c, static_cast<uint32_t>(page.page));
    std::copy(packed + 2, packed + 6, image + c + 4);
    return Append(fb, image, c + 8);
}

bool CommitJournal(Fileblock& fb)
{
    if (!IsamWriteAt(fb.dialog, 1, 0, nullptr))
        return false;
    fb.journalEnd = 1;
    return !IsSingleUser(fb) || IsamFlushFile(fb.dialog, false);
}

bool RepairFileblock(Fileblock& fb)
{
    if (fb.readOnly) {
        SetIsamError(10430);
        return false;
    }
    DropFileblockPages(fb);
    for (KeyDescriptor& d : fb.keys)
        d.cursorValid = false;
    const uint8_t zero = 0;
    if (!IsamWriteAt(fb.dialog, 0, 1, &zero))
        return false;
    std::array<bool, kMaxKeys + 1> restored{};
    int64_t position = 1;
    for (;;) {
        uint8_t typeBytes[2];
        Step step = Step::EndOfFile;
        if (IsamReadAt(fb.dialog, position, 2, typeBytes)) {
            position += 2;
            const uint16_t type = DecodeFixed16(typeBytes);
            if (type == kJournalEndMark)
                break;
            if (type >= 1 && type <= kMaxItemsPerPage)
                step = ReplayPage(fb, type, position);
            else if (type == kHeaderImageType)
                step = ReplayHeader(fb, position, restored);
            else
                step = ReplayFailed();
        }
        if (step == Step::Failed)
            return false;
        if (step == Step::EndOfFile) {
            ClearIsamStatus();
            return RereadHeaders(fb) && CommitJournal(fb);
        }
    }
    if (!RereadHeaders(fb))
        return false;
    // The replayed images reach the disk before the journal is emptied, in
    // network mode too; single-user also clears the open marker.
    if (!((!IsSingleUser(fb) || WriteDataHeader(fb)) && IsamFlushFile(fb.data, false) &&
          (fb.numberOfKeys == 0 || IsamFlushFile(fb.index, false)))) {
        SetIsamError(10180);
        return false;
    }
    return CommitJournal(fb);
}

void BeginJournaledOperation()
{
    operationSetSize = 0;
}

bool JournaledInOperation(int32_t entry)
{
    return std::find(operationSet.begin(), operationSet.begin() + static_cast<long>(operationSetSize), entry) !=
           operationSet.begin() + static_cast<long>(operationSetSize);
}

void AddJournaledEntry(int32_t entry)
{
    if (operationSetSize < kOperationSetLimit)
        operationSet[operationSetSize++] = entry;
}
