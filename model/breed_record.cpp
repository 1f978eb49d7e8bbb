/*
 * Reads and writes the fields of raw records at byte offsets, and works out how much of the fixed
 * buffer a record occupies.
 */
#include "model/breed_record.h"

#include "engine/coding.h"

#include <algorithm>
#include <cstring>

void ClearDataRecord(RawRecord& record, uint8_t kind)
{
    record.fill(0);
    record[kRecordKindOffset] = kind;
}

int32_t RecLen(const uint8_t* record)
{
    switch (RecordKind(record)) {
    case HeaderRecordKind:
        return kHeaderRecordLength;
    case NameRecordKind:
        return kNameRecordLength;
    case AnimalRecordKind: {
        const int32_t packed = ReadInt32(record, kPackedLengthOffset);
        // A damaged length must not reach the sum below. A packed length of 100 gives 172, while
        // -1 or 3522 gives 0.
        if (packed < 0 || packed > static_cast<int32_t>(kAnimalBodySize))
            return 0;
        return static_cast<int32_t>(kPackedBodyOffset) + packed;
    }
    default:
        return 0;
    }
}

int32_t ReadInt32(const uint8_t* record, size_t offset)
{
    return DecodeSigned32(record + offset);
}

void WriteInt32(uint8_t* record, size_t offset, int32_t value)
{
    EncodeFixed32(record + offset, static_cast<uint32_t>(value));
}

std::string ReadShortString(const uint8_t* record, size_t offset)
{
    // The cap keeps the read inside the field's 50 places, whatever the length byte says.
    const size_t length = std::min<size_t>(record[offset], kRecordNameLength);
    return std::string(reinterpret_cast<const char*>(record + offset + 1), length);
}

void WriteShortString(uint8_t* record, size_t offset, std::string_view text)
{
    const size_t length = std::min(text.size(), kRecordNameLength);
    record[offset] = static_cast<uint8_t>(length);
    std::memcpy(record + offset + 1, text.data(), length);
    // Clears what a longer earlier text left behind: writing 3 characters zeroes the other 47
    // places.
    std::memset(record + offset + 1 + length, 0, kRecordNameLength - length);
}
