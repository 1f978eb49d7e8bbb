#include "exchange/zip/zip_directory_check.h"

#include "engine/coding.h"
#include "model/posix_file.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kZip64EndSignature = 0x06064b50;
constexpr uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr uint32_t kEntrySignature = 0x02014b50;
constexpr size_t kEndSize = 22;
constexpr size_t kZip64EndSize = 56;
constexpr size_t kZip64LocatorSize = 20;
constexpr size_t kEntrySize = 46;
constexpr size_t kLocalHeaderSize = 30;
constexpr uint64_t kSearchedTail = 0xFFFF;
// Far above any directory of this program's archives.
constexpr uint64_t kLargestDirectory = uint64_t{64} << 20;

uint64_t DecodeFixed64(const uint8_t* p)
{
    return DecodeFixed32(p) | (uint64_t{DecodeFixed32(p + 4)} << 32);
}

// The position in `tail` of the last `signature`, as the reader searches:
// never at the tail's first byte. npos when there is none.
size_t LastSignature(const std::vector<uint8_t>& tail, uint32_t signature)
{
    for (size_t at = tail.size() >= 4 ? tail.size() - 3 : 0; at-- > 1;) {
        if (DecodeFixed32(&tail[at]) == signature)
            return at;
    }
    return std::string_view::npos;
}

struct Directory {
    uint64_t end = 0; // where the end record (or the zip64 one) begins
    uint64_t entries = 0;
    uint64_t size = 0;
    uint64_t offset = 0;
};

bool FindDirectory(PosixFile& file, uint64_t fileSize, Directory& directory)
{
    const uint64_t tailStart = fileSize - std::min(fileSize, kSearchedTail);
    std::vector<uint8_t> tail(fileSize - tailStart);
    if (file.ReadAt(tailStart, tail) != static_cast<int64_t>(tail.size()))
        return false;
    const size_t end = LastSignature(tail, kEndSignature);
    if (end == std::string_view::npos || tail.size() - end < kEndSize)
        return false;
    // The reader takes the zip64 record when the last locator is whole, on
    // disk 0 of 1, and names a zip64 end record.
    const size_t locator = LastSignature(tail, kZip64LocatorSignature);
    if (locator != std::string_view::npos && tail.size() - locator >= kZip64LocatorSize &&
        DecodeFixed32(&tail[locator + 4]) == 0 && DecodeFixed32(&tail[locator + 16]) == 1) {
        const uint64_t zip64End = DecodeFixed64(&tail[locator + 8]);
        std::vector<uint8_t> record(kZip64EndSize);
        if (zip64End <= fileSize - kZip64EndSize &&
            file.ReadAt(zip64End, record) == static_cast<int64_t>(record.size()) &&
            DecodeFixed32(record.data()) == kZip64EndSignature) {
            directory = {zip64End, DecodeFixed64(&record[24]), DecodeFixed64(&record[40]), DecodeFixed64(&record[48])};
            return true;
        }
    }
    const uint8_t* record = &tail[end];
    directory = {tailStart + end, DecodeFixed16(record + 8), DecodeFixed32(record + 12), DecodeFixed32(record + 16)};
    return true;
}

// Each extra field of an entry: a 16-bit id and size, then that many bytes.
bool ExtraFieldsFit(const uint8_t* extra, size_t length)
{
    size_t at = 0;
    while (at < length) {
        if (length - at < 4)
            return false;
        const size_t size = DecodeFixed16(extra + at + 2);
        if (length - at - 4 < size)
            return false;
        at += 4 + size;
    }
    return true;
}

} // namespace

bool ZipDirectoryIsSound(const std::string& path)
{
    PosixFile file(path, PosixFile::Mode::Read);
    const std::optional<uint64_t> fileSize = file.IsOpen() ? file.Size() : std::nullopt;
    Directory directory;
    if (!fileSize || *fileSize < kEndSize || !FindDirectory(file, *fileSize, directory))
        return false;
    // The reader takes the directory to end where the end record begins and
    // counts any bytes before the archive into every offset.
    if (directory.size > kLargestDirectory || directory.size > directory.end ||
        directory.offset > directory.end - directory.size)
        return false;
    const uint64_t start = directory.end - directory.size;
    const uint64_t prefix = start - directory.offset;
    std::vector<uint8_t> bytes(directory.size);
    if (file.ReadAt(start, bytes) != static_cast<int64_t>(bytes.size()))
        return false;
    size_t at = 0;
    for (uint64_t i = 0; i < directory.entries; ++i) {
        if (bytes.size() - at < kEntrySize || DecodeFixed32(&bytes[at]) != kEntrySignature)
            return false;
        const uint8_t* entry = &bytes[at];
        const size_t nameLength = DecodeFixed16(entry + 28);
        const size_t extraLength = DecodeFixed16(entry + 30);
        const size_t commentLength = DecodeFixed16(entry + 32);
        const size_t length = kEntrySize + nameLength + extraLength + commentLength;
        if (bytes.size() - at < length || !ExtraFieldsFit(entry + kEntrySize + nameLength, extraLength))
            return false;
        // An offset of 0xFFFFFFFF stands in its zip64 extra field.
        const uint32_t local = DecodeFixed32(entry + 42);
        if (local != 0xFFFFFFFF && prefix + local + kLocalHeaderSize > start)
            return false;
        at += length;
    }
    return true;
}
