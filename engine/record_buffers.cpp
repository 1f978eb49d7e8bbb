/*
 * Moves records between a file and memory in runs, so that a whole-file pass makes few system
 * calls. The state is one reader and one writer for the process: StartBuffering sets them up, and
 * EndBuffering must follow, since only it writes out the last waiting records. Both are optional:
 * a read outside the read buffer goes straight to the file, and an add without a write buffer
 * becomes an ordinary AddDataRecord. Variable records are cut into sections on top of the
 * fixed-length add, and read back by following the links between sections. When memory runs short,
 * the buffers give up space for the records themselves.
 */
#include "engine/record_buffers.h"

#include "engine/coding.h"
#include "engine/error_codes.h"
#include "engine/fileblock.h"
#include "engine/fileblock_headers.h"
#include "engine/isam.h"

#include <algorithm>
#include <cstring>
#include <new>

IsamProgressHook IsamReorganizeProgress = nullptr;

namespace {

constexpr int32_t kMaxBufferedLength = 16384;
constexpr int32_t kBufferBytes = 32768;

// `active` can stay true with a capacity of 0, after ShrinkBuffers has taken the whole buffer, so
// readers test both.
struct ReadBuffer {
    bool active = false;
    int32_t length = 0;   // record length
    int32_t capacity = 0; // records
    int32_t first = 1;    // number of the first record held
    int32_t loaded = 0;   // records held
    std::vector<uint8_t> bytes;
    int sizeHandle = -1; // the file whose size is known, -1 for none
    int64_t size = 0;
};

struct WriteBuffer {
    Fileblock* target = nullptr;
    int32_t length = 0;
    int32_t capacity = 0;
    int32_t next = 1; // number the first waiting record gets
    int32_t waiting = 0;
    std::vector<uint8_t> bytes;
};

ReadBuffer reader;
WriteBuffer writer;
std::vector<uint8_t> addSection;     // one section of a buffered variable add
std::vector<uint8_t> sectionScratch; // a section read past the read buffer

// Room for n records, n from 32768 / length down while memory is short;
// fewer than 2 records means no buffer.
int32_t AllocateRecords(std::vector<uint8_t>& bytes, int32_t length)
{
    // A length of 100 starts at 327 records; 16384, the longest length buffered, starts at 2, the
    // fewest accepted.
    for (int32_t n = kBufferBytes / length; n >= 2; --n) {
        try {
            bytes.assign(static_cast<size_t>(n) * static_cast<size_t>(length), 0);
            return n;
        } catch (const std::bad_alloc&) {
        }
    }
    bytes.clear();
    return 0;
}

bool WriteOut()
{
    if (!writer.target || writer.waiting == 0)
        return true;
    Fileblock& fb = *writer.target;
    fb.sections.Drop(); // the records are written past the cache
    if (!MarkChange(fb) || !IsamWriteAt(fb.data, fb.RecordPosition(writer.next),
                                        int64_t{writer.waiting} * writer.length, writer.bytes.data()))
        return false;
    // The counts move only after the write has succeeded, so after a failure the records are still
    // waiting under the same numbers.
    writer.next += writer.waiting;
    fb.keys[0].highest += writer.waiting;
    fb.keys[0].headerChanged = true;
    writer.waiting = 0;
    return true;
}

// Lowers the read buffer, or else the write buffer, by at least 1 KB.
bool ShrinkBuffers()
{
    const auto shrink = [](std::vector<uint8_t>& bytes, int32_t length, int32_t& capacity) {
        // The fewest records that make up 1 KB: a length of 100 gives 11 (1100 bytes), a length of
        // 1024 gives 1.
        const int32_t k = 1023 / length + 1;
        capacity -= k;
        // What would be left is under two records or 1 KB, so the buffer goes entirely and its
        // users turn to direct reads and adds.
        if (capacity < 2 || int64_t{capacity} * length < 1024) {
            capacity = 0;
            bytes.clear();
            bytes.shrink_to_fit();
        } else {
            bytes.resize(static_cast<size_t>(capacity) * static_cast<size_t>(length));
            bytes.shrink_to_fit();
        }
    };
    if (reader.capacity > 0) {
        shrink(reader.bytes, reader.length, reader.capacity);
        // The cut may have removed held records, so none counts as loaded any more.
        reader.loaded = 0;
        return true;
    }
    if (writer.capacity > 0) {
        // Waiting records must reach the file first, because shrinking cuts off the end of the
        // bytes that hold them.
        if (!WriteOut())
            return false;
        shrink(writer.bytes, writer.length, writer.capacity);
        return true;
    }
    return false;
}

} // namespace

void StartBuffering(int32_t readLength, Fileblock* target)
{
    // Records still waiting from an earlier pass are dropped here, not written.
    reader = ReadBuffer{};
    writer = WriteBuffer{};
    if (readLength >= 1 && readLength <= kMaxBufferedLength) {
        reader.length = readLength;
        reader.capacity = AllocateRecords(reader.bytes, readLength);
        reader.active = reader.capacity > 0;
    }
    // The target must be empty because the writer numbers its records from 1.
    if (target && target->RecordLength() >= 1 && target->RecordLength() <= kMaxBufferedLength &&
        target->keys[0].highest == 0) {
        writer.target = target;
        writer.length = target->RecordLength();
        writer.capacity = AllocateRecords(writer.bytes, writer.length);
    }
}

bool EndBuffering()
{
    reader = ReadBuffer{};
    // The writer is dropped even when this last write fails; the result is then the only sign that
    // records are missing.
    const bool ok = WriteOut();
    writer = WriteBuffer{};
    addSection.clear();
    addSection.shrink_to_fit();
    sectionScratch.clear();
    sectionScratch.shrink_to_fit();
    return ok;
}

void RewindReadBuffer()
{
    // With nothing loaded, the next pass reads the file again and sees what was changed on disk
    // meanwhile.
    reader.first = 1;
    reader.loaded = 0;
    reader.sizeHandle = -1;
}

bool PassFileSize(IsamFile& file, int64_t& size)
{
    // The size is kept per handle, and this works without a read buffer too.
    if (reader.sizeHandle != file.handle) {
        if (!IsamFileSize(file, reader.size))
            return false;
        reader.sizeHandle = file.handle;
    }
    size = reader.size;
    return true;
}

namespace {

// Points `bytes` at the range when it lies in the read buffer, loading the
// run of records after the ones held when the range lies there; nullptr when
// the range must be read directly. False only when the load fails.
bool ViewBuffered(IsamFile& file, int64_t position, int32_t length, const uint8_t*& bytes)
{
    bytes = nullptr;
    if (!reader.active || reader.capacity == 0)
        return true;
    const int64_t L = reader.length;
    const auto inside = [&] {
        const int64_t start = reader.first * L;
        return position >= start && position + length <= start + reader.loaded * L;
    };
    const int64_t start = reader.first * L;
    // With records of 100 bytes and room for 327, reading record 1 loads 1 to 327, and asking for
    // 328 replaces them with the run from 328. Ranges before the held run, or beyond the following
    // one, load nothing. A range that begins in the held run and ends in the next is still not
    // inside after the load, so it is read directly.
    if (position >= start && !inside() && position + length <= start + (reader.loaded + reader.capacity) * L) {
        const int32_t newFirst = reader.first + reader.loaded;
        int64_t got = 0;
        if (!IsamReadUpTo(file, newFirst * L, reader.capacity * L, reader.bytes.data(), got))
            return false;
        reader.first = newFirst;
        // A short read at the end of the file counts whole records only.
        reader.loaded = static_cast<int32_t>(got / L);
    }
    if (inside())
        bytes = reader.bytes.data() + (position - reader.first * L);
    return true;
}

// One section of S bytes, in the read buffer or else read into `scratch`.
bool SectionAt(IsamFile& file, int32_t S, int32_t number, std::vector<uint8_t>& scratch, const uint8_t*& bytes)
{
    const int64_t position = int64_t{number} * S;
    if (!ViewBuffered(file, position, S, bytes))
        return false;
    if (bytes)
        return true;
    if (!AllocateRecordBuffer(scratch, static_cast<size_t>(S)) || !IsamReadAt(file, position, S, scratch.data()))
        return false;
    // The pointer holds only until the next call, which may load over either buffer.
    bytes = scratch.data();
    return true;
}

} // namespace

bool BufferedRead(IsamFile& file, int64_t position, int32_t length, uint8_t* out)
{
    const uint8_t* bytes = nullptr;
    if (!ViewBuffered(file, position, length, bytes))
        return false;
    if (!bytes)
        return IsamReadAt(file, position, length, out);
    std::memcpy(out, bytes, static_cast<size_t>(length));
    return true;
}

bool BufferedAddFixed(Fileblock& target, const uint8_t* record)
{
    // Also taken when ShrinkBuffers has used up the write buffer in mid-pass: its records are in
    // the file by then, so numbering goes on from `highest`.
    if (writer.target != &target || writer.capacity == 0) {
        int32_t number = 0;
        return AddDataRecord(target, number, record);
    }
    // A full buffer is written when one more record comes, not when it fills up.
    if (writer.waiting == writer.capacity && !WriteOut())
        return false;
    std::memcpy(writer.bytes.data() + static_cast<size_t>(writer.waiting) * static_cast<size_t>(writer.length), record,
                static_cast<size_t>(writer.length));
    ++writer.waiting;
    return true;
}

int32_t TargetRecordCount(Fileblock& target)
{
    // Equals `highest` + 1 as it would be with the waiting records written: next 1 and 3 waiting
    // give 4, the number the next record gets.
    if (writer.target == &target && writer.capacity > 0)
        return writer.next + writer.waiting;
    return target.keys[0].highest + 1;
}

// A section ends in two bytes for the data used and four for the next section's number, 0 in the
// last one. Later sections also start with a byte 1, which tells them from a head. With L = 100, a
// record of 200 bytes becomes sections of 94, 93 and 13; in an empty target they are numbers 1, 2
// and 3, with links 2, 3 and 0. L must be above 7, or a later section has no room.
bool BufferedAddVariable(Fileblock& target, const uint8_t* record, int32_t length)
{
    const int32_t L = target.RecordLength();
    if (!AllocateRecordBuffer(addSection, static_cast<size_t>(L)))
        return false;
    int32_t done = 0;
    bool head = true;
    do {
        std::fill(addSection.begin(), addSection.end(), 0);
        const int32_t room = head ? L - 6 : L - 7;
        const int32_t used = std::min(room, length - done);
        const int32_t dataOffset = head ? 0 : 1;
        if (!head)
            addSection[0] = 1;
        std::memcpy(addSection.data() + dataOffset, record + done, static_cast<size_t>(used));
        done += used;
        // Sections get consecutive numbers: the next one is the current count.
        const int32_t next = done < length ? TargetRecordCount(target) + 1 : 0;
        EncodeFixed16(addSection.data() + L - 6, static_cast<uint16_t>(used));
        EncodeFixed32(addSection.data() + L - 4, static_cast<uint32_t>(next));
        if (!BufferedAddFixed(target, addSection.data()))
            return false;
        head = false;
    } while (done < length);
    return true;
}

bool ReadNextVariableRecord(IsamFile& file, int32_t sectionLength, int32_t& number, int32_t& length, bool& complete,
                            int32_t capacity, uint8_t* buffer)
{
    const int32_t S = sectionLength;
    // Bounds the walk, so that a chain linked in a circle ends as broken: S = 100 allows 698
    // sections.
    const int32_t maxSections = (65525 - S) / (S - 6) + 2;
    int64_t size = 0;
    if (!PassFileSize(file, size))
        return false;
    const int64_t records = size / S;
    length = 0;
    complete = true;
    const uint8_t* section = nullptr;
    // The next head: a section whose first 32-bit value is 0.
    for (;;) {
        ++number;
        if (number >= records)
            return true;
        if (!SectionAt(file, S, number, sectionScratch, section))
            return false;
        // A later section starts with the byte 1, so it cannot pass for a head.
        if (DecodeFixed32(section) == 0)
            break;
    }
    const int32_t headNumber = number;
    const auto broken = [&] {
        SetIsamError(isamerr::RecordTooLong);
        length = 0;
        return false;
    };
    int32_t current = headNumber;
    int32_t delivered = 0;
    int32_t total = 0;
    for (int32_t count = 1;; ++count) {
        if (count > maxSections || current < 1 || current >= records)
            return broken();
        const bool isHead = current == headNumber;
        // The head is still in `section` from the search above and is not read twice.
        if (!isHead && !SectionAt(file, S, current, sectionScratch, section))
            return false;
        const int32_t used = DecodeFixed16(section + S - 6);
        const int32_t next = DecodeSigned32(section + S - 4);
        const int32_t offset = isHead ? 0 : 1;
        // Checked before the copy, so `used` cannot reach past the section's data: for S = 100 at
        // most 94 in a head and 93 in a later section.
        if (used > S - 6 - offset || (!isHead && section[0] != 1))
            return broken();
        total += used;
        if (total > 65520)
            return broken();
        // Once a piece does not fit, the walk goes on to learn the full length, and `delivered`
        // stays below `total`.
        if (delivered + used <= capacity) {
            if (used > 0)
                std::memcpy(buffer + delivered, section + offset, static_cast<size_t>(used));
            delivered += used;
        }
        if (next == 0)
            break;
        current = next;
    }
    // A length of 0 tells the caller that the file has ended, so an empty chain has to be reported
    // as broken.
    if (total == 0)
        return broken();
    length = total;
    if (delivered < total) {
        complete = false;
        number = headNumber - 1;
    }
    return true;
}

void MarkRecordNotLive(int32_t number)
{
    if (!reader.active || number < reader.first || number >= reader.first + reader.loaded)
        return;
    // A first byte of 1 makes the leading 32-bit value non-zero, and the passes skip such a
    // record. Only the copy in memory is changed.
    reader.bytes[static_cast<size_t>(number - reader.first) * static_cast<size_t>(reader.length)] = 1;
}

bool AllocateRecordBuffer(std::vector<uint8_t>& buffer, size_t size)
{
    for (;;) {
        try {
            // The buffer never gets smaller, and its old contents stay in front.
            if (buffer.size() < size)
                buffer.resize(size);
            return true;
        } catch (const std::bad_alloc&) {
            // Each round takes at least one record off a buffer's capacity, so the retries come to
            // an end.
            if (!ShrinkBuffers()) {
                SetIsamError(isamerr::NoMemoryForBuffers);
                return false;
            }
        }
    }
}
