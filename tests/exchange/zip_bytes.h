// ZIP archives byte by byte, for tests: building damaged and hostile ones
// that no archiver would write, and taking written ones apart.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zip_bytes {

// Bit 11 of the general purpose flags says that the entry's name and comment are in UTF-8.
constexpr uint16_t kUtf8Flag = 0x0800;
// Bit 3 says that the CRC and sizes follow the compressed data, so the local header cannot be
// relied on for them.
constexpr uint16_t kDataDescriptorFlag = 0x0008;
// The upper byte 3 means Unix, and the lower byte 0x1E = 30 stands for version 3.0 of the format.
constexpr uint16_t kMadeOnUnix = 0x031E;
// Unix archivers keep the file mode, written here in octal, in the upper half of the external
// attributes.
constexpr uint32_t kRegularFile = 0100644u << 16;
constexpr uint32_t kLink = 0120777u << 16;
constexpr uint32_t kFolder = 0040755u << 16;

// The defaults describe an ordinary deflated file. Designated initializers must name the fields in
// the order declared here.
struct Member {
    std::string name{};
    std::string data{};
    bool deflate = true;
    uint16_t madeBy = kMadeOnUnix;
    uint32_t externalAttributes = kRegularFile;
    uint16_t flags = 0;
    // Only the uncompressed size is falsified; the CRC and the packed size still describe the real
    // data.
    std::optional<uint32_t> recordedSize{}; // in place of data.size()
};

// ZIP numbers are little-endian. Only the low 16 bits are kept, so 0x031E becomes the bytes 1E 03.
inline void Put16(std::string& out, uint32_t v)
{
    out += static_cast<char>(v);
    out += static_cast<char>(v >> 8);
}

inline void Put32(std::string& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

inline uint32_t Get16(const std::string& in, size_t at)
{
    // The casts keep bytes from 0x80 up from turning negative, and at() throws when a position
    // lies outside the archive.
    return static_cast<uint8_t>(in.at(at)) | (static_cast<uint8_t>(in.at(at + 1)) << 8);
}

inline uint32_t Get32(const std::string& in, size_t at)
{
    return Get16(in, at) | (Get16(in, at + 2) << 16);
}

inline std::string RawDeflate(const std::string& data)
{
    z_stream stream{};
    // Negative window bits give a raw deflate stream without zlib header and checksum, as ZIP
    // members need.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // deflateBound gives the largest size the output can take, so the single call with Z_FINISH
    // completes the stream.
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

inline std::string Build(const std::vector<Member>& members, const std::string& comment = {})
{
    // Local headers and data go straight into the archive while the directory grows beside it, to
    // be appended once all offsets are known.
    std::string archive;
    std::string directory;
    for (const Member& member : members) {
        const std::string packed = member.deflate ? RawDeflate(member.data) : member.data;
        const uint32_t crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(member.data.data()), static_cast<uInt>(member.data.size())));
        const uint32_t size = member.recordedSize.value_or(static_cast<uint32_t>(member.data.size()));
        // These fields are the same in both headers, but begin at byte 4 of the local one and byte
        // 6 of the directory entry. That is why Parse finds the flags at 6 and at 8.
        const auto common = [&](std::string& out) {
            Put16(out, 20);
            Put16(out, member.flags);
            Put16(out, member.deflate ? 8 : 0);
            Put16(out, 0);    // time
            Put16(out, 0x21); // 1 January 1980
            Put32(out, crc);
            Put32(out, static_cast<uint32_t>(packed.size()));
            Put32(out, size);
            Put16(out, static_cast<uint32_t>(member.name.size()));
            Put16(out, 0);
        };
        // Taken before the header is appended, since the directory must point to the header's
        // first byte.
        const uint32_t offset = static_cast<uint32_t>(archive.size());
        Put32(archive, 0x04034b50);
        common(archive);
        archive += member.name + packed;

        Put32(directory, 0x02014b50);
        Put16(directory, member.madeBy);
        common(directory);
        Put16(directory, 0); // comment length
        Put16(directory, 0); // disk
        Put16(directory, 0); // internal attributes
        Put32(directory, member.externalAttributes);
        Put32(directory, offset);
        directory += member.name;
    }
    const uint32_t directoryAt = static_cast<uint32_t>(archive.size());
    archive += directory;
    Put32(archive, 0x06054b50);
    Put16(archive, 0);
    Put16(archive, 0);
    // The count is written twice, once for this disk and once for the whole archive.
    Put16(archive, static_cast<uint32_t>(members.size()));
    Put16(archive, static_cast<uint32_t>(members.size()));
    Put32(archive, static_cast<uint32_t>(directory.size()));
    Put32(archive, directoryAt);
    Put16(archive, static_cast<uint32_t>(comment.size()));
    return archive + comment;
}

// A member as written: its directory entry and its compressed bytes.
struct Entry {
    std::string name;
    uint16_t flags = 0;
    // Kept apart from flags because the local header and the directory each store a copy, and
    // tests check both.
    uint16_t localFlags = 0;
    uint16_t method = 0;
    uint32_t crc = 0;
    uint32_t packedSize = 0;
    uint32_t size = 0;
    std::string packed;
    size_t packedAt = 0; // where the compressed bytes begin
};

struct Parsed {
    std::vector<Entry> entries;
    std::string comment;
};

// Takes apart an archive without zip64 records whose comment holds no
// end-of-directory signature.
inline Parsed Parse(const std::string& archive)
{
    // The search runs from the back because the end record closes the file, followed only by its
    // comment.
    const size_t end = archive.rfind(std::string("PK\x05\x06", 4));
    if (end == std::string::npos)
        throw std::runtime_error("no end of central directory");
    Parsed parsed;
    parsed.comment = archive.substr(end + 22, Get16(archive, end + 20));
    size_t at = Get32(archive, end + 16);
    for (uint32_t i = 0; i < Get16(archive, end + 10); ++i) {
        Entry entry;
        entry.flags = static_cast<uint16_t>(Get16(archive, at + 8));
        entry.method = static_cast<uint16_t>(Get16(archive, at + 10));
        entry.crc = Get32(archive, at + 16);
        entry.packedSize = Get32(archive, at + 20);
        entry.size = Get32(archive, at + 24);
        const uint32_t nameLength = Get16(archive, at + 28);
        const uint32_t extraLength = Get16(archive, at + 30);
        const uint32_t commentLength = Get16(archive, at + 32);
        const uint32_t local = Get32(archive, at + 42);
        entry.name = archive.substr(at + 46, nameLength);
        entry.localFlags = static_cast<uint16_t>(Get16(archive, local + 6));
        // The name and extra lengths come from the local header, because its extra field may
        // differ in length from the directory's.
        const size_t data = local + 30 + Get16(archive, local + 26) + Get16(archive, local + 28);
        // For an encrypted member these bytes include the encryption header in front of the
        // compressed data.
        entry.packed = archive.substr(data, entry.packedSize);
        entry.packedAt = data;
        parsed.entries.push_back(entry);
        // An entry has 46 fixed bytes before its variable parts, so one named a.cfg without extra
        // field or comment takes 51.
        at += 46 + nameLength + extraLength + commentLength;
    }
    return parsed;
}

// Flips the middle byte of the compressed bytes of the archive's last member.
inline void DamageLastMember(const std::string& path)
{
    // Opening for both reading and writing keeps the contents; writing alone would truncate the
    // file.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    const std::string archive{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // The archive needs at least one member, since back() on an empty list is undefined.
    const Entry last = Parse(archive).entries.back();
    const size_t at = last.packedAt + last.packed.size() / 2;
    // Reading to the end has set the stream's end-of-file state, and the write would fail unless
    // it is cleared.
    file.clear();
    file.seekp(static_cast<std::streamoff>(at));
    // XOR with a nonzero value changes the byte whatever it was, and the archive keeps its length.
    file.put(static_cast<char>(archive[at] ^ 0x5A));
    if (!file.flush())
        throw std::runtime_error("cannot damage " + path);
}

} // namespace zip_bytes
