/*
 * Unpacks a container into the output file and publishes the status line for both directions.
 * Decompress allocates the buffers, opens the files and runs a ContainerDecoder under
 * WriteOrRemove; the decoder reads the magic, then the size, and takes the matching payload path.
 * Its reads and writes update read_ and written_, which feed the status line and the final check
 * against the declared size.
 */
#include "exchange/compression/lzrw1.h"

#include "engine/coding.h"
#include "exchange/compression/lzh.h"
#include "exchange/compression/lzrw1_container.h"
#include "exchange/compression/lzrw1_errors.h"
#include "model/posix_file.h"

#include <algorithm>
#include <new>
#include <span>
#include <vector>

namespace {

using namespace lzrw1;

// Decodes a container from its size field on; counts what it reads and writes.
class ContainerDecoder {
public:
    // Keeps references to the caller's files and buffers, which must outlive it. Both buffers must
    // already have kLzrw1KhBufferSize bytes, since the decoder does not resize them.
    ContainerDecoder(const Tlzrw1& owner, PosixFile& input, PosixFile& output, std::vector<uint8_t>& inBuffer,
                     std::vector<uint8_t>& outBuffer, std::function<void(std::string)> status)
        : owner_(owner), input_(input), output_(output), in_(inBuffer), out_(outBuffer), status_(std::move(status))
    {
    }

    void Run()
    {
        std::array<uint8_t, 4> field{};
        ReadExact(field);
        const bool fast = field == kFastMagic;
        if (!fast && field != kGoodMagic)
            throw ELzrw1Exception(lzrw1_text::NotCompressed(owner_.InputFile));
        ReadExact(field);
        const uint32_t size = DecodeFixed32(field.data());
        if (fast)
            DecodeBlocks(size);
        else
            DecodeLzh(size);
        // Catches a payload that produced less than the header declares; the exception makes
        // WriteOrRemove delete the partial output.
        if (written_ != size)
            throw ELzrw1Exception(std::string(fast ? lzrw1_text::kKhCorruption : lzrw1_text::kLzhCorruption));
    }

    uint64_t Read() const { return read_; }
    // After a successful Run the count equals the 32-bit declared size, so the cast loses nothing.
    uint32_t Written() const { return static_cast<uint32_t>(written_); }

private:
    // A file that ends early is reported like a failed read: anything but the full count throws.
    void ReadExact(std::span<uint8_t> bytes)
    {
        const int64_t got = input_.Read(bytes);
        if (got > 0)
            read_ += static_cast<uint64_t>(got);
        if (got != static_cast<int64_t>(bytes.size()))
            throw ELzrw1Exception(lzrw1_text::ReadError(owner_.InputFile));
    }

    void Write(std::span<const uint8_t> bytes)
    {
        if (!output_.Write(bytes))
            throw ELzrw1Exception(lzrw1_text::WriteError(owner_.OutputFile));
        written_ += bytes.size();
    }

    void DecodeBlocks(uint32_t size)
    {
        size_t produced;
        do {
            std::array<uint8_t, 2> length{};
            ReadExact(length);
            const size_t blockLength = DecodeFixed16(length.data());
            // No block of a sound container is longer than a stored one.
            if (blockLength > kLzrw1KhBlockSize + 1)
                throw ELzrw1Exception(std::string(lzrw1_text::kKhCorruption));
            // The check above keeps the length at 32769 or less, so it fits in_. A length of 0
            // gives an empty block, which the block codec rejects.
            const std::span<uint8_t> block(in_.data(), blockLength);
            ReadExact(block);
            // Limits a block to what the declared size leaves, so the output cannot outgrow it and
            // the subtraction cannot wrap. For 40000 bytes the rooms are 32768 and 7232; for 65536
            // the third block has room 0 and must decode to nothing.
            const size_t room = static_cast<size_t>(std::min<uint64_t>(kLzrw1KhBlockSize, size - written_));
            produced = Lzrw1KhDecompressBlock(block, std::span<uint8_t>(out_.data(), room));
            Write(std::span<const uint8_t>(out_.data(), produced));
            status_(KhStatus(read_, written_));
        } while (produced == kLzrw1KhBlockSize);
    }

    void DecodeLzh(uint32_t size)
    {
        const LzhRead read = [this](std::span<uint8_t> buffer) {
            // Capped at 32768 bytes, so the status line is refreshed at least that often.
            const int64_t got = input_.Read(buffer.first(std::min(buffer.size(), kChunkSize)));
            if (got < 0)
                throw ELzrw1Exception(lzrw1_text::LzhReadError(owner_.InputFile));
            read_ += static_cast<uint64_t>(got);
            status_(LzhStatus(read_, written_));
            return static_cast<size_t>(got);
        };
        const LzhWrite write = [this](std::span<const uint8_t> bytes) { Write(bytes); };
        LzhDecodeStream(read, write, size);
    }

    const Tlzrw1& owner_;
    PosixFile& input_;
    PosixFile& output_;
    std::vector<uint8_t>& in_;
    std::vector<uint8_t>& out_;
    std::function<void(std::string)> status_;
    uint64_t read_ = 0;
    uint64_t written_ = 0;
};

} // namespace

void Tlzrw1::ShowStatus(std::string text)
{
    // Stored before the callback runs, so a callback that reads Caption() sees the new text.
    caption_ = std::move(text);
    if (statusLine_)
        statusLine_(caption_);
}

uint32_t Tlzrw1::Decompress()
{
    ShowStatus({});
    std::vector<uint8_t> inBuffer;
    std::vector<uint8_t> outBuffer;
    try {
        inBuffer.resize(kLzrw1KhBufferSize);
        outBuffer.resize(kLzrw1KhBufferSize);
    } catch (const std::bad_alloc&) {
        throw ELzrw1Exception(std::string(lzrw1_text::kDecompressNoMemory));
    }
    PosixFile input(InputFile, PosixFile::Mode::Read);
    if (!input.IsOpen())
        throw ELzrw1Exception(lzrw1_text::DecompressInputNotFound(InputFile));
    PosixFile output(OutputFile, PosixFile::Mode::Replace);
    if (!output.IsOpen())
        throw ELzrw1Exception(lzrw1_text::OutputNotOpened(OutputFile));

    ContainerDecoder decoder(*this, input, output, inBuffer, outBuffer,
                             [this](std::string text) { ShowStatus(std::move(text)); });
    WriteOrRemove(output, OutputFile, [&] { decoder.Run(); });
    // Output against container bytes, so the figure exceeds 100 when the file grew: 100000 bytes
    // from 40000 read gives 250.
    ShowStatus(InputFile + " SUCCESFULLY DECOMPRESSED (" + std::to_string(Percent(decoder.Written(), decoder.Read())) +
               "%)");
    return decoder.Written();
}
