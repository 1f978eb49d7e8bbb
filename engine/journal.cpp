#include "engine/journal.h"

#include "engine/coding.h"
#include "engine/engine_state.h"
#include "engine/fileblock.h"
#include "engine/fileblock_headers.h"
#include "engine/free_chain.h"
#include "engine/isam.h"
#include "engine/page_cache.h"
#include "engine/status.h"

#include <algorithm>
#include <new>
#include <optional>
#include <vector>

namespace {

constexpr int kHeaderImageSize = 36;
constexpr int kSectionImageHead = 6;

// Each record goes out in one write followed by the end mark, which the
// next record overwrites: whatever the file held after the journal (a
// slot area, an older journal) is never read as part of it. The unit mark
// goes out with the unit's first record: a journal never ends right after it.
bool Append(Fileblock& fb, const uint8_t* bytes, int64_t length)
{
    const bool marked = fb.unit.compound && fb.journalEnd == 1;
    const int64_t start = marked ? 2 : 0;
    uint8_t small[kPageBufferSize + 16];
    std::vector<uint8_t> large;
    uint8_t* out = small;
    if (start + length + 2 > static_cast<int64_t>(sizeof small)) {
        large.resize(static_cast<size_t>(start + length + 2));
        out = large.data();
    }
    if (marked)
        EncodeFixed16(out, kUnitMarkType);
    std::copy(bytes, bytes + length, out + start);
    EncodeFixed16(out + start + length, kJournalEndMark);
    if (!IsamWriteAt(fb.dialog, fb.journalEnd, start + length + 2, out))
        return false;
    fb.journalEnd += start + length;
    return true;
}

// One record of the journal, read and checked: what goes back where.
struct Image {
    uint16_t type = 0;
    int file = 0;               // the index of a page or header image; 0 the data file
    int64_t position = 0;       // where the page or section goes back
    std::vector<uint8_t> bytes; // the page or section
    KeyDescriptor header;       // a header image's header
    int32_t link = kNoLink;
    int64_t linkPosition = 0;
    int32_t extent = 0; // a data extent's highest record number
    int32_t page = 0;   // a page image's page number
};

enum class Read { Record, End, Invalid };

IsamFile& JournalledFile(Fileblock& fb, int file)
{
    return file == 0 ? fb.data : fb.index;
}

// A journal names only pages and records that existed before its unit:
// anything beyond the end of the file is damage, not something to write.
bool InsideFile(IsamFile& file, int64_t position, int64_t length)
{
    int64_t size = 0;
    return IsamFileSize(file, size) && position + length <= size;
}

// Reads `length` bytes; false with `cut` set when the journal ends first.
bool ReadJournal(Fileblock& fb, int64_t& position, int64_t length, uint8_t* out, bool& cut)
{
    int64_t got = 0;
    if (!IsamReadUpTo(fb.dialog, position, length, out, got))
        return false;
    position += got;
    cut = got < length;
    return !cut;
}

Read ReadPage(Fileblock& fb, int64_t& position, Image& image)
{
    bool cut = false;
    uint8_t indexBytes[2];
    if (!ReadJournal(fb, position, 2, indexBytes, cut))
        return cut ? Read::End : Read::Invalid;
    image.file = DecodeFixed16(indexBytes);
    if (image.file < 1 || image.file > fb.numberOfKeys)
        return Read::Invalid;
    const KeyDescriptor& d = fb.keys[static_cast<size_t>(image.file)];
    const uint16_t m = image.type;
    if (m > d.itemsPerPage)
        return Read::Invalid;
    const int c = kPageHeadSize + m * (d.keyLength + 9);
    image.bytes.assign(static_cast<size_t>(d.size), 0);
    uint8_t trailer[8];
    if (!ReadJournal(fb, position, c - 4, image.bytes.data() + 4, cut) || !ReadJournal(fb, position, 8, trailer, cut))
        return cut ? Read::End : Read::Invalid;
    const int32_t page = DecodeSigned32(trailer);
    image.page = page;
    image.position = fb.PagePosition(image.file, page);
    if (page < 1 || !InsideFile(fb.index, image.position, d.size))
        return Read::Invalid;
    EncodeFixed16(image.bytes.data(), m);
    std::copy(trailer + 4, trailer + 8, image.bytes.begin() + 2);
    return Read::Record;
}

Read ReadHeaderImage(Fileblock& fb, int64_t& position, Image& image)
{
    bool cut = false;
    uint8_t bytes[kHeaderImageSize - 2];
    if (!ReadJournal(fb, position, sizeof bytes, bytes, cut))
        return cut ? Read::End : Read::Invalid;
    image.file = DecodeFixed16(bytes);
    if (image.file > fb.numberOfKeys)
        return Read::Invalid;
    const KeyDescriptor& now = fb.keys[static_cast<size_t>(image.file)];
    image.header = now;
    if (image.file == 0) {
        uint8_t numberOfKeys = 0;
        DecodeDataHeader(bytes + 2, image.header, numberOfKeys);
        if (numberOfKeys != fb.numberOfKeys || !DataHeaderSound(image.header))
            return Read::Invalid;
    } else {
        DecodeIndexHeader(bytes + 2, image.header);
        if (image.header.itemsPerPage != now.itemsPerPage || !IndexHeaderSound(image.header))
            return Read::Invalid;
    }
    // The geometry of a file never changes while it is in use.
    if (image.header.size != now.size)
        return Read::Invalid;
    image.link = DecodeSigned32(bytes + 30);
    if (image.link == kNoLink)
        return Read::Record;
    // The change took the old head of the chain and overwrote its link.
    const int32_t head = image.header.firstFree;
    image.linkPosition = LinkPosition(fb, image.file, head);
    if (head < 1 || head > image.header.highest || !InsideFile(JournalledFile(fb, image.file), image.linkPosition, 4))
        return Read::Invalid;
    return Read::Record;
}

// A 32-bit field of a record.
Read ReadField(Fileblock& fb, int64_t& position, int32_t& value)
{
    bool cut = false;
    uint8_t bytes[4];
    if (!ReadJournal(fb, position, 4, bytes, cut))
        return cut ? Read::End : Read::Invalid;
    value = DecodeSigned32(bytes);
    return Read::Record;
}

Read ReadSectionImage(Fileblock& fb, int64_t& position, Image& image)
{
    bool cut = false;
    int32_t number = 0;
    if (const Read read = ReadField(fb, position, number); read != Read::Record)
        return read;
    image.position = fb.RecordPosition(number);
    image.bytes.resize(static_cast<size_t>(fb.RecordLength()));
    if (!ReadJournal(fb, position, fb.RecordLength(), image.bytes.data(), cut))
        return cut ? Read::End : Read::Invalid;
    if (number < 1 || !InsideFile(fb.data, image.position, fb.RecordLength()))
        return Read::Invalid;
    return Read::Record;
}

// The record at `position`, which moves past it.
Read ReadImage(Fileblock& fb, int64_t& position, Image& image)
{
    bool cut = false;
    uint8_t typeBytes[2];
    if (!ReadJournal(fb, position, 2, typeBytes, cut))
        return cut ? Read::End : Read::Invalid;
    image.type = DecodeFixed16(typeBytes);
    if (image.type >= 1 && image.type <= kMaxItemsPerPage)
        return ReadPage(fb, position, image);
    switch (image.type) {
    case kHeaderImageType:
        return ReadHeaderImage(fb, position, image);
    case kSectionImageType:
        return ReadSectionImage(fb, position, image);
    case kDataExtentType:
        return ReadField(fb, position, image.extent);
    case kUnitMarkType:
        return Read::Record;
    case kJournalEndMark:
        return Read::End;
    default:
        return Read::Invalid;
    }
}

bool PutBack(Fileblock& fb, const Image& image, bool& dataHeaderReplayed)
{
    if (image.type == kSectionImageType)
        return IsamWriteAt(fb.data, image.position, fb.RecordLength(), image.bytes.data());
    if (image.type != kHeaderImageType)
        return IsamWriteAt(fb.index, image.position, static_cast<int64_t>(image.bytes.size()), image.bytes.data());
    if (image.link != kNoLink) {
        uint8_t linkBytes[4];
        EncodeFixed32(linkBytes, static_cast<uint32_t>(image.link));
        if (!IsamWriteAt(JournalledFile(fb, image.file), image.linkPosition, 4, linkBytes))
            return false;
    }
    KeyDescriptor& d = fb.keys[static_cast<size_t>(image.file)];
    d.firstFree = image.header.firstFree;
    d.numberFree = image.header.numberFree;
    d.highest = image.header.highest;
    d.size = image.header.size;
    if (image.file > 0) {
        d.root = image.header.root;
        d.allowDuplicates = image.header.allowDuplicates;
        d.keyCount = image.header.keyCount;
        return WriteIndexHeader(fb, image.file);
    }
    dataHeaderReplayed = true;
    return WriteDataHeader(fb);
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

// What the unit appended to the data file lies beyond the highest record
// number of the header as the disk now holds it.
bool CutAppendedRecords(Fileblock& fb)
{
    const int64_t end = fb.RecordPosition(fb.keys[0].highest + 1);
    int64_t size = 0;
    if (!IsamFileSize(fb.data, size))
        return false;
    return size <= end || IsamWriteAt(fb.data, end, 0, nullptr);
}

// What a journal says of the extent of each file: the highest number before
// its unit (from the first header image of the file), the highest page it
// imaged of each index, and, for a marked unit, where the data file ends.
struct JournalExtent {
    bool marked = false;
    std::vector<std::optional<int32_t>> before; // by file: 0 the data file
    std::vector<int32_t> highestPage;           // by index
    std::optional<int32_t> after;

    explicit JournalExtent(int numberOfKeys)
        : before(static_cast<size_t>(numberOfKeys) + 1), highestPage(static_cast<size_t>(numberOfKeys) + 1, 0)
    {
    }

    void Note(const Image& image)
    {
        const auto file = static_cast<size_t>(image.file);
        if (image.type == kUnitMarkType)
            marked = true;
        else if (image.type == kDataExtentType)
            after = image.extent;
        else if (image.type == kHeaderImageType && !before[file])
            before[file] = image.header.highest;
        else if (image.type >= 1 && image.type <= kMaxItemsPerPage)
            highestPage[file] = std::max(highestPage[file], image.page);
    }
};

// The data header on disk is the one the journal's unit started from, or
// one it could have written: a lone record add appends one record at most,
// and a marked unit journals where it ends before it writes its header.
bool DataHeaderFits(Fileblock& fb, const JournalExtent& extent)
{
    if (!extent.before[0])
        return true;
    KeyDescriptor onDisk;
    uint8_t ignoredKeys = 0;
    if (!ReadDataHeaderAsIs(fb, onDisk, ignoredKeys))
        return false;
    const int64_t before = *extent.before[0];
    const int64_t latest = extent.marked ? std::max<int64_t>(before, extent.after.value_or(before)) : before + 1;
    return onDisk.highest >= before && onDisk.highest <= latest;
}

// An index only grows, a lone key add by at most one page a level and a new
// root, and the unit imaged only pages that were there before it.
bool IndexHeaderFits(Fileblock& fb, const JournalExtent& extent, int index)
{
    const auto k = static_cast<size_t>(index);
    if (!extent.before[k])
        return true;
    const int64_t before = *extent.before[k];
    KeyDescriptor onDisk;
    if (extent.highestPage[k] > before || !ReadIndexHeaderAsIs(fb, index, onDisk))
        return false;
    return onDisk.highest >= before && (extent.marked || onDisk.highest <= before + kMaxHeight + 1);
}

// A journal left by a data set deleted or renamed since must not be
// replayed onto the files that now bear its name.
bool JournalBelongsToFiles(Fileblock& fb, const JournalExtent& extent)
{
    if (!DataHeaderFits(fb, extent))
        return false;
    for (int k = 1; k <= fb.numberOfKeys; ++k)
        if (!IndexHeaderFits(fb, extent, k))
            return false;
    return true;
}

bool ReplayFailed()
{
    SetIsamError(isamerr::RepairFailed);
    return false;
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

bool JournalSection(Fileblock& fb, int32_t number)
{
    std::vector<uint8_t> image(kSectionImageHead + static_cast<size_t>(fb.RecordLength()));
    EncodeFixed16(image.data(), kSectionImageType);
    EncodeFixed32(image.data() + 2, static_cast<uint32_t>(number));
    return GetDataRecord(fb, number, image.data() + kSectionImageHead) &&
           Append(fb, image.data(), static_cast<int64_t>(image.size()));
}

bool JournalDataExtent(Fileblock& fb)
{
    uint8_t record[6];
    EncodeFixed16(record, kDataExtentType);
    EncodeFixed32(record + 2, static_cast<uint32_t>(fb.keys[0].highest));
    return Append(fb, record, sizeof record);
}

bool FlushJournal(Fileblock& fb)
{
    if (fb.journalFlushed >= fb.journalEnd)
        return true;
    if (!IsamFlushFile(fb.dialog, false))
        return false;
    fb.journalFlushed = fb.journalEnd;
    ClearJournaledMarks(fb);
    return true;
}

bool CommitJournal(Fileblock& fb)
{
    if (!IsSingleUser(fb)) {
        // The dialog file's size tells every workstation how many slots it
        // has: cut back, so that the unlock writes the slot area whole.
        if (!IsamWriteAt(fb.dialog, 1, 0, nullptr))
            return false;
        fb.journalEnd = fb.journalFlushed = 1;
        return true;
    }
    // Single-user, the end mark at offset 1 empties the journal; what the
    // journal held (up to its own end mark) becomes zeros, so that no later
    // journal cut short can end in records of this one. The file keeps its
    // size while the data set is open, and the flush after the next unit's
    // records needs no change of the file's metadata; the close cuts it back
    // to the one byte every installation reads as an empty journal.
    std::vector<uint8_t> emptied(static_cast<size_t>(fb.journalEnd + 1), 0);
    EncodeFixed16(emptied.data(), kJournalEndMark);
    if (!IsamWriteAt(fb.dialog, 1, static_cast<int64_t>(emptied.size()), emptied.data()))
        return false;
    fb.journalEnd = fb.journalFlushed = 1;
    return IsamFlushFile(fb.dialog, false);
}

bool RepairFileblock(Fileblock& fb)
{
    if (fb.readOnly) {
        SetIsamError(isamerr::NoRepairReadOnly);
        return false;
    }
    DropFileblockPages(fb);
    fb.sections.Drop();
    for (KeyDescriptor& d : fb.keys)
        d.cursorValid = false;
    fb.unit.journaled.clear();
    const uint8_t zero = 0;
    if (!IsamWriteAt(fb.dialog, 0, 1, &zero))
        return false;
    // The whole journal is read and checked before anything is written.
    std::vector<int64_t> records;
    JournalExtent extent(fb.numberOfKeys);
    Image image;
    for (int64_t position = 1;;) {
        const int64_t start = position;
        const Read read = ReadImage(fb, position, image);
        if (read == Read::Invalid)
            return ReplayFailed();
        if (read == Read::End) {
            // The commit below empties all that was read: up to the end
            // mark, or to the end of a record cut short.
            fb.journalEnd = std::max({fb.journalEnd, start, position - 2});
            break;
        }
        extent.Note(image);
        if (image.type == kUnitMarkType || image.type == kDataExtentType)
            continue;
        try {
            records.push_back(start);
        } catch (const std::bad_alloc&) {
            return ReplayFailed();
        }
    }
    if (!JournalBelongsToFiles(fb, extent))
        return ReplayFailed();
    ClearIsamStatus();
    // The images go back past the cache of data sections.
    fb.sections.Drop();
    bool dataHeaderReplayed = false;
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        int64_t position = *record;
        if (ReadImage(fb, position, image) != Read::Record || !PutBack(fb, image, dataHeaderReplayed))
            return ReplayFailed();
    }
    if (!RereadHeaders(fb) || (dataHeaderReplayed && !CutAppendedRecords(fb)))
        return false;
    // The replayed images reach the disk before the journal is emptied, in
    // network mode too; single-user also clears the open marker.
    if (!((!IsSingleUser(fb) || WriteDataHeader(fb)) && IsamFlushFile(fb.data, false) &&
          (fb.numberOfKeys == 0 || IsamFlushFile(fb.index, false))))
        return ReplayFailed();
    return CommitJournal(fb);
}
