/*
 * Compresses and decodes one self-contained block of up to 32768 bytes. The compressor walks the
 * source once, emitting runs, copies found through a hash table of earlier positions, or literals,
 * and collects one flag bit per item in a control word whose place is reserved before its items.
 * If the output outgrows the input, the bytes are stored instead. The decoder follows the control
 * bits and checks lengths against the block and the room before using them.
 */
#include "exchange/compression/lzrw1kh.h"

#include "exchange/compression/lzrw1_errors.h"

#include <algorithm>
#include <array>

namespace {

constexpr uint8_t kStoredFlag = 0x80;
constexpr uint8_t kCompressedFlag = 0x40;
// Keeps run - 16 at 4079 or less, so its high byte stays below 16. The decoder takes offset bits
// from that byte's upper half, and they must be 0 to mark a run.
constexpr size_t kLongestRun = 4095;
constexpr size_t kShortestRun = 16;
constexpr size_t kFarthestCopy = 4095;
constexpr size_t kShortestCopy = 3;
constexpr size_t kLongestCopy = 18;
constexpr int kItemsPerControlWord = 16;

[[noreturn]] void Corrupt()
{
    throw ELzrw1Exception(std::string(lzrw1_text::kKhCorruption));
}

// Needs three readable bytes. Gives an index from 0 to 4095: bytes 1, 2, 3 mix to 291 and hash to
// 95. Collisions do no harm, as the compressor compares the actual bytes.
unsigned HashOf(const uint8_t* bytes)
{
    const uint32_t mixed = ((((uint32_t{bytes[0]} << 4) ^ bytes[1]) << 4) ^ bytes[2]);
    return ((mixed * 40543u) >> 4) & 0x0FFF;
}

size_t RunLength(std::span<const uint8_t> source, size_t x)
{
    size_t size = 1;
    while (x + size < source.size() && source[x + size] == source[x] && size < kLongestRun)
        ++size;
    return size;
}

} // namespace

size_t Lzrw1KhCompressBlock(std::span<const uint8_t> source, std::span<uint8_t, kLzrw1KhBufferSize> destination)
{
    const size_t n = std::min(source.size(), kLzrw1KhBlockSize);
    std::array<int32_t, 4096> hash;
    // -1 marks an unused entry, since 0 is a valid position.
    hash.fill(-1);

    destination[0] = kCompressedFlag;
    size_t x = 0;
    size_t y = 3;
    size_t controlAt = 1;
    uint32_t command = 0;
    int bits = 0;
    // Gives up once the output passes n. An iteration adds at most 6 bytes, a control word and a
    // run, which the 16 spare bytes absorb.
    while (x < n && y <= n) {
        // The full word goes to its reserved place and a new place is taken at y. Waiting for the
        // next item avoids an empty word at the end.
        if (bits == kItemsPerControlWord) {
            destination[controlAt] = static_cast<uint8_t>(command >> 8);
            destination[controlAt + 1] = static_cast<uint8_t>(command);
            controlAt = y;
            y += 2;
            command = 0;
            bits = 0;
        }
        const size_t run = RunLength(source, x);
        size_t copyLength = 0;
        size_t copyOffset = 0;
        // A run is filler: its position does not enter the hash table.
        if (run < kShortestRun && n - x >= kShortestCopy) {
            int32_t& entry = hash[HashOf(&source[x])];
            if (entry >= 0 && x - static_cast<size_t>(entry) <= kFarthestCopy) {
                const size_t from = static_cast<size_t>(entry);
                while (copyLength < kLongestCopy && x + copyLength < n &&
                       source[x + copyLength] == source[from + copyLength])
                    ++copyLength;
                copyOffset = x - from;
            }
            // Set after the comparison, or the position would match itself at offset 0.
            entry = static_cast<int32_t>(x);
        }
        if (run >= kShortestRun) {
            const size_t count = run - kShortestRun;
            destination[y] = 0;
            destination[y + 1] = static_cast<uint8_t>(count >> 8);
            destination[y + 2] = static_cast<uint8_t>(count);
            destination[y + 3] = source[x];
            y += 4;
            x += run;
            command = (command << 1) | 1;
        } else if (copyLength >= kShortestCopy) {
            // Offset 100 and length 5 give 1602, stored as 6 and 66; the decoder gets back 6 * 16
            // + 4 = 100 and 2 + 3 = 5.
            const size_t key = (copyOffset << 4) | (copyLength - kShortestCopy);
            destination[y] = static_cast<uint8_t>(key >> 8);
            destination[y + 1] = static_cast<uint8_t>(key);
            y += 2;
            x += copyLength;
            command = (command << 1) | 1;
        } else {
            destination[y++] = source[x++];
            command <<= 1;
        }
        ++bits;
    }
    // Moves the first item's bit to the top, where the decoder starts: 5 items shift by 11.
    command <<= (kItemsPerControlWord - bits);
    destination[controlAt] = static_cast<uint8_t>(command >> 8);
    destination[controlAt + 1] = static_cast<uint8_t>(command);
    // y <= n also means the whole source was consumed, because the loop stops early only when y >
    // n.
    if (y <= n)
        return y;
    destination[0] = kStoredFlag;
    std::copy_n(source.begin(), n, destination.begin() + 1);
    return n + 1;
}

size_t Lzrw1KhDecompressBlock(std::span<const uint8_t> block, std::span<uint8_t> destination)
{
    if (block.empty())
        Corrupt();
    if (block[0] == kStoredFlag) {
        const size_t size = block.size() - 1;
        if (size > destination.size())
            Corrupt();
        std::copy(block.begin() + 1, block.end(), destination.begin());
        return size;
    }
    if (block[0] != kCompressedFlag || block.size() < 3)
        Corrupt();

    const size_t length = block.size();
    const size_t room = destination.size();
    // `at` must not exceed length, or the subtraction would wrap; the calls below pass an x that
    // is still below length.
    auto need = [&](size_t at, size_t count) {
        if (length - at < count)
            Corrupt();
    };
    uint32_t command = (uint32_t{block[1]} << 8) | block[2];
    int bits = kItemsPerControlWord;
    size_t x = 3;
    size_t y = 0;
    while (x < length) {
        if (bits == 0) {
            need(x, 2);
            command = (uint32_t{block[x]} << 8) | block[x + 1];
            x += 2;
            bits = kItemsPerControlWord;
            // A control word with nothing after it ends the block: our
            // compressor never writes one, but the layout allows it.
            if (x == length)
                break;
        }
        if ((command & 0x8000) == 0) {
            if (y == room)
                Corrupt();
            destination[y++] = block[x++];
        } else {
            need(x, 2);
            const size_t offset = (size_t{block[x]} << 4) | (block[x + 1] >> 4);
            if (offset == 0) {
                need(x, 4);
                const size_t count = (size_t{block[x + 1]} << 8) + block[x + 2] + kShortestRun;
                if (count > room - y)
                    Corrupt();
                std::fill_n(destination.begin() + static_cast<std::ptrdiff_t>(y), count, block[x + 3]);
                y += count;
                x += 4;
            } else {
                const size_t count = (block[x + 1] & 0x0F) + kShortestCopy;
                // A copy may reach back no further than the start of this block's output. y never
                // passes room, so room - y cannot wrap.
                if (offset > y || count > room - y)
                    Corrupt();
                // One by one: an overlapping copy repeats what it has just written.
                for (size_t k = 0; k < count; ++k, ++y)
                    destination[y] = destination[y - offset];
                x += 2;
            }
        }
        command = (command << 1) & 0xFFFF;
        --bits;
    }
    return y;
}
