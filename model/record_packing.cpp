#include "model/record_packing.h"

#include <cstring>

int32_t PackError = kPackOk;
int32_t PackErrorPosition = 0;
std::string RecordFormat;

namespace {

// Field sizes of the animal record.
constexpr int kRegistrationNumber = 20;
constexpr int kTitleDates = 64;
constexpr int kRegistryBody = 5;
constexpr int kPackedCountries = 25;
constexpr int kPackedCountry = 6;
constexpr int kDescription = 30;
constexpr int kCauseOfDeath = 50;
constexpr int kBreeders = 4;
constexpr int kOwners = 4;
constexpr int kPersonName = 50;
constexpr int kClearances = 6;
constexpr int kClearance = 15;
constexpr int kCommentLines = 4;
constexpr int kCommentLine = 50;
constexpr int kNotations = 30;
constexpr int kNotation = 65;
constexpr int kMicroChip = 50;
constexpr int kDNAIdent = 50;
constexpr int kPhotoName = 255;

std::string N(int count)
{
    return std::to_string(count);
}

bool Fail(int32_t error, size_t position)
{
    PackError = error;
    PackErrorPosition = static_cast<int32_t>(position);
    return false;
}

// Checks every field of `source` against the format and both sizes, and
// gives the bytes the copy will write.
bool Check(const FieldFormat& format, PackDirection direction, std::span<const uint8_t> source, size_t destinationSize,
           size_t& written)
{
    const bool compress = direction == PackDirection::Compress;
    size_t s = 0;
    size_t d = 0;
    for (const FieldFormat::Run& field : format.Runs()) {
        size_t copy = field.size;
        size_t sourceStep = field.size;
        size_t destinationStep = field.size;
        if (field.isString) {
            if (s >= source.size())
                return Fail(kPackDamaged, s + 1);
            const size_t length = source[s];
            if (length > field.size)
                return Fail(kPackDamaged, s + 1);
            copy = length + 1;
            sourceStep = compress ? field.size + 1u : copy;
            destinationStep = compress ? copy : field.size + 1u;
        }
        if (s + copy > source.size())
            return Fail(kPackDamaged, s + 1);
        if (d + destinationStep > destinationSize)
            return Fail(kPackDamaged, 0);
        s += sourceStep;
        d += destinationStep;
    }
    // Bytes after the last field are damage: they would be lost at the next store.
    if (!compress && s != source.size())
        return Fail(kPackDamaged, s + 1);
    written = d;
    return true;
}

// Copies exactly `count` bytes, a short run in at most two moves that may
// overlap, without a call.
void CopyExactly(uint8_t* destination, const uint8_t* source, size_t count)
{
    const auto pair = [&](auto word) {
        constexpr size_t kWidth = sizeof word;
        std::memcpy(&word, source, kWidth);
        auto last = word;
        std::memcpy(&last, source + count - kWidth, kWidth);
        std::memcpy(destination, &word, kWidth);
        std::memcpy(destination + count - kWidth, &last, kWidth);
    };
    if (count > 16)
        std::memcpy(destination, source, count);
    else if (count >= 8)
        pair(uint64_t{});
    else if (count >= 4)
        pair(uint32_t{});
    else if (count >= 2)
        pair(uint16_t{});
    else if (count == 1)
        *destination = *source;
}

// Copies the fields of a source that Check passed. Most strings are empty
// or short, so they are copied without a call.
void Copy(const FieldFormat& format, PackDirection direction, const uint8_t* source, uint8_t* destination)
{
    const bool compress = direction == PackDirection::Compress;
    for (const FieldFormat::Run& field : format.Runs()) {
        if (!field.isString) {
            std::memcpy(destination, source, field.size);
            source += field.size;
            destination += field.size;
            continue;
        }
        const size_t copy = size_t{source[0]} + 1;
        CopyExactly(destination, source, copy);
        source += compress ? field.size + 1u : copy;
        destination += compress ? copy : field.size + 1u;
    }
}

} // namespace

void BuildRecordFormat()
{
    // Revision date, home registration number, sex, birth and death dates,
    // title dates, second registry body and number, countries, country of
    // origin and the number there, description, cause of death, breeders,
    // owners, clearances, comment lines, reliability, notations, microchip,
    // DNA identification, photo name.
    RecordFormat = "ls" + N(kRegistrationNumber) + "cll[" + N(kTitleDates) + "i]s" + N(kRegistryBody) + "s" +
                   N(kRegistrationNumber) + "[" + N(kPackedCountries) + "s" + N(kPackedCountry) + "]s" +
                   N(kPackedCountry) + "s" + N(kRegistrationNumber) + "s" + N(kDescription) + "s" + N(kCauseOfDeath) +
                   "[" + N(kBreeders) + "s" + N(kPersonName) + "][" + N(kOwners) + "s" + N(kPersonName) + "][" +
                   N(kClearances) + "s" + N(kClearance) + "][" + N(kCommentLines) + "s" + N(kCommentLine) + "]b[" +
                   N(kNotations) + "s" + N(kNotation) + "]s" + N(kMicroChip) + "s" + N(kDNAIdent) + "s" + N(kPhotoName);
}

size_t RunRecordFormat(const FieldFormat& format, PackDirection direction, std::span<const uint8_t> source,
                       std::span<uint8_t> destination)
{
    PackError = format.Error();
    PackErrorPosition = format.ErrorPosition();
    if (PackError != kPackOk)
        return 0;
    const size_t recordSize = direction == PackDirection::Compress ? source.size() : destination.size();
    if (recordSize < format.UnpackedSize()) {
        Fail(kPackDamaged, 0);
        return 0;
    }
    size_t written = 0;
    if (!Check(format, direction, source, destination.size(), written))
        return 0;
    Copy(format, direction, source.data(), destination.data());
    return written;
}

int32_t CompressRecord(const FieldFormat& format, std::span<const uint8_t> record, std::span<uint8_t> packed)
{
    return static_cast<int32_t>(RunRecordFormat(format, PackDirection::Compress, record, packed));
}

bool DecompressRecord(const FieldFormat& format, std::span<const uint8_t> packed, std::span<uint8_t> record)
{
    if (format.Error() == kPackOk && packed.size() > format.UnpackedSize())
        return Fail(kPackDamaged, format.UnpackedSize() + 1);
    RunRecordFormat(format, PackDirection::Decompress, packed, record);
    return PackError == kPackOk;
}
