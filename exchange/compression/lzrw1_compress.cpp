/*
 * Packs one file into one container, and can pick the codec by trial-compressing two samples of
 * it. Compress settles the mode, measures the input and opens both files before anything is
 * written; header and payload then go through one counting write function under WriteOrRemove, so
 * a failure on the way deletes the output. The fast path drives the block codec chunk by chunk
 * here, while the good path hands read and write callbacks to LzhEncodeStream. Advise uses the
 * same block codec and buffers but writes no file.
 */
#include "exchange/compression/lzrw1.h"

#include "engine/coding.h"
#include "exchange/compression/lzh.h"
#include "exchange/compression/lzrw1_container.h"
#include "exchange/compression/lzrw1_errors.h"
#include "model/posix_file.h"

#include <limits>
#include <new>
#include <span>
#include <vector>

namespace {

using namespace lzrw1;

// Files this small are always given to LZHUF.
constexpr uint64_t kLargestUnsampled = 98303;
// LZRW1/KH is advised when the samples shrink below this share (in percent).
constexpr uint64_t kFastShare = 40;

// `in` takes a chunk of input and `out` the block made from it; `out` needs the 16 bytes beyond
// 32768 because the block codec may overrun before it falls back to storing.
struct Buffers {
    std::vector<uint8_t> in;
    std::vector<uint8_t> out;
};

Buffers GetBuffers()
{
    try {
        return {std::vector<uint8_t>(kLzrw1KhBufferSize), std::vector<uint8_t>(kLzrw1KhBufferSize)};
    } catch (const std::bad_alloc&) {
        throw ELzrw1Exception(std::string(lzrw1_text::kCompressNoMemory));
    }
}

// Opens the file just to measure it, so a missing input is reported here as a size that cannot be
// obtained, before OpenInput is reached.
uint64_t SizeOf(const std::string& name)
{
    const PosixFile file(name, PosixFile::Mode::Read);
    const std::optional<uint64_t> size = file.IsOpen() ? file.Size() : std::nullopt;
    if (!size)
        throw ELzrw1Exception(lzrw1_text::CannotObtainSize(name));
    return *size;
}

PosixFile OpenInput(const std::string& name)
{
    PosixFile input(name, PosixFile::Mode::Read);
    if (!input.IsOpen())
        throw ELzrw1Exception(lzrw1_text::CompressInputNotFound(name));
    return input;
}

// Start of the 32768-byte sample `part` thirds into a file of `size` bytes.
uint64_t SampleOffset(uint64_t size, uint64_t part)
{
    // Rounded down to a chunk boundary. For 100000 bytes part 1 gives 33333, so 32768, and part 2
    // gives 66666, so 65536. From 98304 bytes up both samples are whole chunks inside the file.
    return part * size / 3 / kChunkSize * kChunkSize;
}

} // namespace

uint64_t Tlzrw1::Compress()
{
    ShowStatus({});
    const TCompressMode mode = CompressMode == TCompressMode::Auto ? Advise() : CompressMode;
    Buffers buffers = GetBuffers();
    const uint64_t size = SizeOf(InputFile);
    // The container's size field has 32 bits, so 4294967295 bytes still fit. This check and the
    // opening of the input come before the output is opened, so their failure leaves an existing
    // output file alone.
    if (size > std::numeric_limits<uint32_t>::max())
        throw ELzrw1Exception(lzrw1_text::TooLarge(InputFile));
    PosixFile input = OpenInput(InputFile);
    PosixFile output(OutputFile, PosixFile::Mode::Replace);
    if (!output.IsOpen())
        throw ELzrw1Exception(lzrw1_text::OutputNotOpened(OutputFile));

    uint64_t read = 0;
    uint64_t written = 0;
    auto write = [&](std::span<const uint8_t> bytes) {
        if (!output.Write(bytes))
            throw ELzrw1Exception(lzrw1_text::WriteError(OutputFile));
        written += bytes.size();
    };
    WriteOrRemove(output, OutputFile, [&] {
        const bool fast = mode == TCompressMode::Fast;
        std::array<uint8_t, kHeaderSize> header{};
        const auto& magic = fast ? kFastMagic : kGoodMagic;
        std::copy(magic.begin(), magic.end(), header.begin());
        EncodeFixed32(header.data() + 4, static_cast<uint32_t>(size));
        write(header);
        if (fast) {
            // A last read of a whole chunk is followed by a chunk of 0 bytes.
            int64_t got;
            // A short read ends the loop: 40000 bytes give blocks of 32768 and 7232.
            do {
                got = input.Read(std::span<uint8_t>(buffers.in.data(), kChunkSize));
                if (got < 0)
                    throw ELzrw1Exception(lzrw1_text::KhReadError(InputFile));
                read += static_cast<uint64_t>(got);
                const size_t length = Lzrw1KhCompressBlock(
                    std::span<const uint8_t>(buffers.in.data(), static_cast<size_t>(got)),
                    std::span<uint8_t, kLzrw1KhBufferSize>(buffers.out.data(), kLzrw1KhBufferSize));
                std::array<uint8_t, 2> lengthField{};
                // A stored full block is the longest at 32769 bytes, so the length fits 16 bits.
                EncodeFixed16(lengthField.data(), static_cast<uint16_t>(length));
                write(lengthField);
                write(std::span<const uint8_t>(buffers.out.data(), length));
                ShowStatus(KhStatus(read, written));
            } while (got == static_cast<int64_t>(kChunkSize));
        } else {
            const LzhRead readChunk = [&](std::span<uint8_t> buffer) {
                const int64_t got = input.Read(buffer);
                if (got < 0)
                    throw ELzrw1Exception(lzrw1_text::LzhReadError(InputFile));
                return static_cast<size_t>(got);
            };
            read = LzhEncodeStream(readChunk, write);
        }
    });
    ShowStatus(InputFile + " SUCCESFULLY COMPRESSED (" + std::to_string(Percent(written, read)) + "%)");
    return written;
}

TCompressMode Tlzrw1::Advise()
{
    ShowStatus({});
    ShowStatus("Guessing best compression for : " + InputFile);
    Buffers buffers = GetBuffers();
    const uint64_t size = SizeOf(InputFile);
    if (size <= kLargestUnsampled) {
        CompressMode = TCompressMode::Good;
        return TCompressMode::Good;
    }
    PosixFile input = OpenInput(InputFile);
    uint64_t compressed = 0;
    uint64_t read = 0;
    for (uint64_t part : {1, 2}) {
        const int64_t got = input.ReadAt(SampleOffset(size, part), std::span<uint8_t>(buffers.in.data(), kChunkSize));
        if (got < 0)
            throw ELzrw1Exception(lzrw1_text::KhReadError(InputFile));
        compressed +=
            Lzrw1KhCompressBlock(std::span<const uint8_t>(buffers.in.data(), static_cast<size_t>(got)),
                                 std::span<uint8_t, kLzrw1KhBufferSize>(buffers.out.data(), kLzrw1KhBufferSize));
        read += static_cast<uint64_t>(got);
    }
    // Two full samples are 65536 bytes, so Fast needs a compressed total of at most 26213. If
    // nothing was read, 0 < 0 is false and Good is chosen.
    const bool fast = compressed < read * kFastShare / 100;
    ShowStatus(std::string("My guess : ") + (fast ? "Fast (" : "Good (") + std::to_string(Percent(compressed, read)) +
               "%)");
    return fast ? TCompressMode::Fast : TCompressMode::Good;
}
