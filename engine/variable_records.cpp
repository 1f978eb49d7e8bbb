// Variable-length records as chains of sections. The fileblock's record
// length S is the section length.
//
// Section of S bytes (little-endian):
//   head:          0 .. S-7   S-6 data bytes; the record's first four bytes
//                             are its in-use mark, a 32-bit 0
//   continuation:  0          1, the continuation mark
//                  1 .. S-7   S-7 data bytes
//   both:          S-6        uint16 data bytes used in this section
//                  S-4        int32  number of the next section, 0 for the last
// Bytes after the used ones are zeros. A free record holds its free-chain
// link in its first four bytes, so a section that begins with a 32-bit 0 is
// a head in use.
//
// A record is written tail first and head last, so that each section can
// name the one after it; a rewrite puts the new head in place before it
// frees the old tail, so no head ever names a freed section. Every section
// written passes through one process-wide work buffer, and so does a section
// read that neither the section cache nor a recent block holds.
#include "engine/variable_records.h"

#include "engine/call_guard.h"
#include "engine/coding.h"
#include "engine/fileblock.h"
#include "engine/isam.h"
#include "engine/journal_unit.h"
#include "engine/section_reader.h"
#include "engine/status.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr int32_t kTrailerSize = 6; // used count and next section
constexpr uint8_t kContinuationMark = 1;

std::vector<uint8_t>& WorkBuffer()
{
    static std::vector<uint8_t> buffer;
    return buffer;
}

bool GrowWorkBuffer(size_t size)
{
    std::vector<uint8_t>& buffer = WorkBuffer();
    if (buffer.size() >= size)
        return true;
    try {
        std::vector<uint8_t>().swap(buffer);
        buffer.resize(size);
    } catch (const std::bad_alloc&) {
        SetIsamError(isamerr::NoMemoryForWorkBuffer);
        return false;
    }
    return true;
}

bool VariableInconsistent()
{
    SetIsamError(isamerr::Damaged);
    return false;
}

struct Sections {
    int32_t length = 0;
    int32_t HeadRoom() const { return length - kTrailerSize; }
    int32_t TailRoom() const { return length - kTrailerSize - 1; }
    int32_t UsedOffset() const { return length - kTrailerSize; }
    int32_t NextOffset() const { return length - 4; }
};

bool PrepareSections(Fileblock& fb, Sections& sections)
{
    sections.length = fb.RecordLength();
    if (sections.length > UINT16_MAX) {
        SetIsamError(isamerr::RecordSectionTooLong);
        return false;
    }
    return GrowWorkBuffer(static_cast<size_t>(sections.length));
}

bool CheckRecordLength(int32_t length)
{
    if (length >= 0 && length <= kMaxVariableRecordLength)
        return true;
    SetIsamError(isamerr::RecordTooLong);
    return false;
}

struct SectionInfo {
    bool head = false;
    int32_t used = 0;
    int32_t next = 0;
    const uint8_t* section = nullptr; // the whole section, valid until the next read
    const uint8_t* data = nullptr;    // its used bytes
};

bool ReadSection(Fileblock& fb, SectionReader& reader, const Sections& sections, int32_t number, bool head,
                 SectionInfo& info)
{
    if (number < 1 || number > fb.keys[0].highest)
        return VariableInconsistent();
    const uint8_t* section = reader.Bytes(number, WorkBuffer().data());
    if (!section)
        return false;
    info.head = head;
    info.section = section;
    info.used = DecodeFixed16(section + sections.UsedOffset());
    info.next = DecodeSigned32(section + sections.NextOffset());
    info.data = head ? section : section + 1;
    return info.used <= (head ? sections.HeadRoom() : sections.TailRoom()) || VariableInconsistent();
}

// Notices a chain that comes back to a section it passed (Brent's method:
// the section remembered moves ahead after each power of two steps).
class LoopGuard {
public:
    explicit LoopGuard(int32_t first) : remembered_(first) {}

    // False when `next` closes a loop.
    bool Step(int32_t next)
    {
        if (next == remembered_)
            return false;
        if (++steps_ == power_) {
            remembered_ = next;
            power_ *= 2;
            steps_ = 0;
        }
        return true;
    }

private:
    int32_t remembered_;
    uint32_t power_ = 1;
    uint32_t steps_ = 0;
};

enum class ChainStep { Continue, Stop, Fail };

// Reads the chain from its head, section by section, into the work buffer.
// A section outside the data file, a used count beyond its section's room or
// a chain that comes back on itself gives 10170.
template <typename Visit>
bool WalkChain(Fileblock& fb, const Sections& sections, int32_t head, Visit visit)
{
    LoopGuard guard(head);
    SectionReader reader(fb);
    SectionInfo info;
    bool isHead = true;
    for (int32_t number = head;; isHead = false) {
        if (!ReadSection(fb, reader, sections, number, isHead, info))
            return false;
        const ChainStep step = visit(static_cast<const SectionInfo&>(info));
        if (step != ChainStep::Continue)
            return step == ChainStep::Stop;
        if (info.next == 0)
            return true;
        if (!guard.Step(info.next))
            return VariableInconsistent();
        number = info.next;
    }
}

// Fills the work buffer as one section.
const uint8_t* FillSection(const Sections& sections, bool head, const uint8_t* bytes, int32_t count, int32_t next)
{
    uint8_t* work = WorkBuffer().data();
    std::memset(work, 0, static_cast<size_t>(sections.length));
    uint8_t* data = work;
    if (!head) {
        work[0] = kContinuationMark;
        data = work + 1;
    }
    if (count > 0)
        std::memcpy(data, bytes, static_cast<size_t>(count));
    EncodeFixed16(work + sections.UsedOffset(), static_cast<uint16_t>(count));
    EncodeFixed32(work + sections.NextOffset(), static_cast<uint32_t>(next));
    return work;
}

// Adds the bytes after the head as continuation sections, the last piece first.
bool WriteTail(Fileblock& fb, const Sections& sections, const uint8_t* bytes, int32_t length, int32_t& start)
{
    const int32_t room = sections.TailRoom();
    const int32_t pieces = (length + room - 1) / room;
    int32_t next = 0;
    for (int32_t piece = pieces - 1; piece >= 0; --piece) {
        const int32_t offset = piece * room;
        const int32_t count = std::min(room, length - offset);
        int32_t number = 0;
        if (!AddDataRecord(fb, number, FillSection(sections, false, bytes + offset, count, next)))
            return false;
        next = number;
    }
    start = next;
    return true;
}

// Writes the record's tail when it does not fit in a head alone, then fills
// the work buffer as its head. nullptr on failure.
const uint8_t* WriteTailThenBuildHead(Fileblock& fb, const Sections& sections, const void* record, int32_t length)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(record);
    const int32_t headRoom = sections.HeadRoom();
    int32_t tailStart = 0;
    if (length > headRoom && !WriteTail(fb, sections, bytes + headRoom, length - headRoom, tailStart))
        return nullptr;
    return FillSection(sections, true, bytes, std::min(length, headRoom), tailStart);
}

std::vector<uint8_t>& RunBuffer()
{
    static std::vector<uint8_t> buffer;
    return buffer;
}

// Adds the record as a run of sections at the end of the file, when nothing
// is free: the numbers are known beforehand, so the sections are laid out in
// the order the one-by-one add takes them (the tail's last piece first, the
// head last) and written at once.
bool AppendChain(Fileblock& fb, const Sections& sections, const void* record, int32_t length, int32_t& number)
{
    const auto* bytes = static_cast<const uint8_t*>(record);
    const int32_t headRoom = sections.HeadRoom();
    const int32_t tailRoom = sections.TailRoom();
    const int32_t tail = std::max(0, length - headRoom);
    const int32_t pieces = (tail + tailRoom - 1) / tailRoom;
    const int32_t first = fb.keys[0].highest + 1;
    // The numbers would run past the largest one, as the one-by-one add finds.
    if (first < 1 || pieces > INT32_MAX - first)
        return VariableInconsistent();
    const size_t sectionBytes = static_cast<size_t>(sections.length);
    std::vector<uint8_t>& run = RunBuffer();
    try {
        run.resize((static_cast<size_t>(pieces) + 1) * sectionBytes);
    } catch (const std::bad_alloc&) {
        SetIsamError(isamerr::NoMemoryForWorkBuffer);
        return false;
    }
    // Piece p (counted from the start of the tail) takes number first + pieces - 1 - p.
    for (int32_t piece = 0; piece < pieces; ++piece) {
        const int32_t offset = piece * tailRoom;
        const int32_t count = std::min(tailRoom, tail - offset);
        const int32_t place = pieces - 1 - piece;
        const int32_t next = piece + 1 < pieces ? first + place - 1 : 0;
        std::memcpy(run.data() + static_cast<size_t>(place) * sectionBytes,
                    FillSection(sections, false, bytes + headRoom + offset, count, next), sectionBytes);
    }
    const int32_t tailStart = pieces > 0 ? first + pieces - 1 : 0;
    std::memcpy(run.data() + static_cast<size_t>(pieces) * sectionBytes,
                FillSection(sections, true, bytes, std::min(length, headRoom), tailStart), sectionBytes);
    if (!AppendDataRecords(fb, pieces + 1, run.data()))
        return false;
    number = first + pieces;
    return true;
}

// A chain checked before its sections are given back: the head's next
// section and how many sections follow the head.
struct CheckedChain {
    int32_t tail = 0;
    int32_t tailSections = 0;
};

// Checks a chain before its sections are given back: its head must be in
// use and every later section marked as a continuation.
bool CheckChainToFree(Fileblock& fb, const Sections& sections, int32_t head, CheckedChain& chain)
{
    return WalkChain(fb, sections, head, [&](const SectionInfo& info) {
        const bool marked = info.head ? DecodeFixed32(info.section) == 0 : info.section[0] == kContinuationMark;
        if (!marked) {
            VariableInconsistent();
            return ChainStep::Fail;
        }
        if (info.head)
            chain.tail = info.next;
        else
            ++chain.tailSections;
        return ChainStep::Continue;
    });
}

// Frees the `count` sections of a checked chain from `first` on. The links
// are read again as the sections are freed; a chain that no longer has the
// length it was checked with was changed by a damaged free chain (10170).
bool FreeChain(Fileblock& fb, const Sections& sections, int32_t first, int32_t count)
{
    int32_t number = first;
    for (int32_t freed = 0; freed < count; ++freed) {
        if (number == 0)
            return VariableInconsistent();
        uint8_t next[4];
        SectionReader reader(fb);
        if (!reader.ReadPart(number, sections.NextOffset(), 4, next) || !DeleteDataRecord(fb, number))
            return false;
        number = DecodeSigned32(next);
    }
    return number == 0 || VariableInconsistent();
}

template <typename Body>
void RunRecordCall(Fileblock* fb, uint32_t flags, Body body)
{
    Sections sections;
    if (EnterIsamCall(fb, flags) && PrepareSections(*fb, sections))
        body(*fb, sections);
    LeaveIsamCall(fb);
}

// In save mode the sections of one call are one unit: the record is
// changed whole or not at all.
template <typename Body>
void RunRecordChange(Fileblock* fb, UnitStep step, Body body)
{
    RunRecordCall(fb, callflags::RecordWrite, [&](Fileblock& f, const Sections& sections) {
        EnterUnitStep(f, step);
        body(f, sections);
        LeaveUnitStep(f, step, IsamOkFlag);
    });
}

constexpr UnitStep kAddChainStep{isamerr::SaveModeWriteRecord, true};

} // namespace

void AddVariableRecord(Fileblock* fb, int32_t& number, const void* record, int32_t length)
{
    number = 0;
    RunRecordChange(fb, kAddChainStep, [&](Fileblock& f, const Sections& sections) {
        if (!CheckRecordLength(length))
            return;
        if (!HasFreeDataRecord(f)) {
            AppendChain(f, sections, record, length, number);
            return;
        }
        const uint8_t* head = WriteTailThenBuildHead(f, sections, record, length);
        int32_t added = 0;
        if (head && AddDataRecord(f, added, head))
            number = added;
    });
}

void PutVariableRecord(Fileblock* fb, int32_t number, const void* record, int32_t length)
{
    RunRecordChange(fb, kPutRecordStep, [&](Fileblock& f, const Sections& sections) {
        CheckedChain old;
        if (!CheckRecordLength(length) || !CheckChainToFree(f, sections, number, old))
            return;
        const uint8_t* head = WriteTailThenBuildHead(f, sections, record, length);
        if (head && PutDataRecord(f, number, head))
            FreeChain(f, sections, old.tail, old.tailSections);
    });
}

void DeleteVariableRecord(Fileblock* fb, int32_t number)
{
    RunRecordChange(fb, kDeleteRecordStep, [&](Fileblock& f, const Sections& sections) {
        CheckedChain chain;
        if (CheckChainToFree(f, sections, number, chain))
            FreeChain(f, sections, number, chain.tailSections + 1);
    });
}

void GetVariableRecord(Fileblock* fb, int32_t number, void* buffer, int32_t& length)
{
    const int32_t capacity = std::max(length, 0);
    length = 0;
    RunRecordCall(fb, callflags::Reads, [&](Fileblock& f, const Sections& sections) {
        uint8_t* out = static_cast<uint8_t*>(buffer);
        int32_t room = capacity;
        WalkChain(f, sections, number, [&](const SectionInfo& info) {
            const int32_t count = std::min(room, info.used);
            if (count > 0)
                std::memcpy(out + length, info.data, static_cast<size_t>(count));
            length += count;
            if (count == room)
                return ChainStep::Stop;
            room -= count;
            return ChainStep::Continue;
        });
    });
}

int32_t GetVariableRecordLength(Fileblock* fb, int32_t number)
{
    int32_t total = 0;
    RunRecordCall(fb, callflags::Reads, [&](Fileblock& f, const Sections& sections) {
        WalkChain(f, sections, number, [&](const SectionInfo& info) {
            total += info.used;
            if (total <= kMaxVariableRecordLength)
                return ChainStep::Continue;
            SetIsamError(isamerr::RecordTooLong);
            return ChainStep::Fail;
        });
    });
    return IsamOkFlag ? total : 0;
}

void EnsureVariableRecordBuffer(uint16_t size)
{
    if (EnterEngineCall())
        GrowWorkBuffer(size);
}
