#include "model/record_packing.h"

#include <algorithm>
#include <cstring>
#include <vector>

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

// Checks and copies the fields in one pass, and gives the bytes written.
// A field that fails its check stops the pass with part of `destination`
// written: the caller puts that part back. Most strings are empty or short,
// so they are copied without a call.
template <PackDirection direction>
bool CopyFields(const FieldFormat& format, std::span<const uint8_t> source, std::span<uint8_t> destination,
                size_t& written)
{
    constexpr bool compress = direction == PackDirection::Compress;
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
            if (length == 0) { // the usual string: its length byte alone
                if (d + destinationStep > destination.size())
                    return Fail(kPackDamaged, 0);
                destination[d] = 0;
                s += sourceStep;
                d += destinationStep;
                continue;
            }
        }
        if (s + copy > source.size())
            return Fail(kPackDamaged, s + 1);
        if (d + destinationStep > destination.size())
            return Fail(kPackDamaged, 0);
        CopyExactly(destination.data() + d, source.data() + s, copy);
        s += sourceStep;
        d += destinationStep;
    }
    // Bytes after the last field are damage: they would be lost at the next store.
    if (!compress && s != source.size())
        return Fail(kPackDamaged, s + 1);
    written = d;
    return true;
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
    // Neither direction writes more than the unpacked size: what a failed
    // copy wrote is put back from here.
    thread_local std::vector<uint8_t> before;
    const auto kept = destination.first(std::min(destination.size(), format.UnpackedSize()));
    before.assign(kept.begin(), kept.end());
    size_t written = 0;
    const bool copied = direction == PackDirection::Compress
                            ? CopyFields<PackDirection::Compress>(format, source, destination, written)
                            : CopyFields<PackDirection::Decompress>(format, source, destination, written);
    if (copied)
        return written;
    std::copy(before.begin(), before.end(), kept.begin());
    return 0;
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
