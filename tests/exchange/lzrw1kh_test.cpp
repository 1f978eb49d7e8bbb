/*
 * Tests the block coder under the file compressor directly on memory, without a container around
 * it. CompressBlock and DecompressBlock turn strings into spans and back, and a refused block
 * becomes an empty optional. A block is a flag byte, 0x80 for stored data or 0x40 for compressed,
 * and a compressed one goes on with control words that cover up to 16 items each. The tests pin
 * the reach and length of copies, the fallback to stored data, and the bounds the decoder must
 * check on broken input.
 */
#include "exchange/compression/lzrw1_errors.h"
#include "exchange/compression/lzrw1kh.h"
#include "tests/exchange/exchange_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace {

using exchange_test::Hex;

using Buffer = std::array<uint8_t, kLzrw1KhBufferSize>;

// The output array has the full buffer size the coder asks for; only the bytes it reports as used
// are returned.
std::string CompressBlock(const std::string& input)
{
    Buffer out{};
    const size_t length = Lzrw1KhCompressBlock(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(input.data()), input.size()), out);
    return std::string(reinterpret_cast<const char*>(out.data()), length);
}

// The decoded block, or nothing when the decoder refuses it.
std::optional<std::string> DecompressBlock(const std::string& block, size_t room = kLzrw1KhBlockSize)
{
    // `room` is the exact size of the output span, so a small value shows whether the decoder
    // stops at the end of its buffer.
    std::string out(room, '\0');
    try {
        const size_t length = Lzrw1KhDecompressBlock(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(block.data()), block.size()),
            std::span<uint8_t>(reinterpret_cast<uint8_t*>(out.data()), out.size()));
        out.resize(length);
        return out;
    } catch (const ELzrw1Exception& error) {
        // Checked here so that every refusal in the tests below must also carry the right message.
        EXPECT_STREQ(error.what(), "Lzrw1/KH : Sizes do not match !! Corruption");
        return std::nullopt;
    }
}

TEST(Lzrw1KhBlock, CopiesReachBack4095BytesAndNoFarther)
{
    // "xyz", a run of filler (which does not enter the hash table), "xyz".
    for (size_t distance : {4095u, 4096u}) {
        // The second "xyz" starts exactly `distance` bytes after the first. An offset has 12 bits,
        // so 4095 is the farthest: 0xFFF with length field 0, for length 3, gives FF F0. At 4096
        // the text has to be written out as 78 79 7A.
        const std::string input = "xyz" + std::string(distance - 3, '-') + "xyz";
        const std::string block = CompressBlock(input);
        if (distance == 4095)
            EXPECT_EQ(Hex(block.substr(block.size() - 2)), "FF F0") << "a copy of offset 4095, length 3";
        else
            EXPECT_EQ(Hex(block.substr(block.size() - 3)), "78 79 7A") << "three literals";
        EXPECT_EQ(DecompressBlock(block), input) << distance;
    }
}

TEST(Lzrw1KhBlock, CopiesAre3To18BytesLong)
{
    // A run as padding (so that the block pays), a pattern of distinct bytes,
    // "#", the pattern again: copied from length + 1 bytes back.
    const std::string padding(100, '.');
    // The range steps over both limits: 1 and 2 are too short for a copy, and 19 and 20 exceed the
    // longest one, so the rest must follow as other items.
    for (size_t length = 1; length <= 20; ++length) {
        std::string pattern;
        for (size_t i = 0; i < length; ++i)
            pattern += static_cast<char>('a' + i);
        const std::string input = padding + pattern + "#" + pattern;
        const std::string block = CompressBlock(input);
        // The flag has to be that of a compressed block, or the search below would look through
        // stored data.
        ASSERT_EQ(static_cast<uint8_t>(block[0]), 0x40) << length;
        EXPECT_EQ(DecompressBlock(block), input) << length;
        const size_t copied = std::min<size_t>(length, 18);
        // The expected copy item: offset in the upper 12 bits, length less 3 in the lower 4. For
        // length 5 that is (6 << 4) | 2 = 0x62, bytes 00 62; for length 20 the copy stops at 18,
        // giving 0x15F, bytes 01 5F.
        const size_t key = ((length + 1) << 4) | (copied >= 3 ? copied - 3 : 0);
        const std::string copyItem{static_cast<char>(key >> 8), static_cast<char>(key & 0xFF)};
        // The search starts behind the flag, the first control word and the four-byte run item, 7
        // bytes in all, and behind the pattern's literals and the "#".
        const bool hasCopy = block.find(copyItem, 7 + length + 1) != std::string::npos;
        EXPECT_EQ(hasCopy, length >= 3) << length;
    }
}

TEST(Lzrw1KhBlock, StoresWhatDoesNotShrink)
{
    const std::string random = exchange_test::RandomBytes(kLzrw1KhBlockSize);
    const std::string block = CompressBlock(random);
    ASSERT_EQ(block.size(), kLzrw1KhBlockSize + 1);
    EXPECT_EQ(static_cast<uint8_t>(block[0]), 0x80);
    EXPECT_EQ(block.substr(1), random);
    EXPECT_EQ(Hex(CompressBlock("")), "80");
    EXPECT_EQ(DecompressBlock("\x80"), "");
}

TEST(Lzrw1KhBlock, DecodingChecksEveryBound)
{
    // The strings carry explicit lengths because they hold zero bytes, and they are split before a
    // letter such as A, which would otherwise be read as part of the hex escape. Some pairs differ
    // by one step: the run with count field 4 gives 4 + 16 = 20 bytes, which fit a room of 20 but
    // not of 19. Offset 2 after a single literal reaches before the start, offset 1 does not.
    const struct {
        const char* name;
        std::string block;
        size_t room;
        bool sound;
    } cases[] = {
        {"a literal and a copy of offset 1",
         std::string("\x40\x40\x00"
                     "A\x00\x1B",
                     6),
         32768, true},
        {"a copy from before the block's start",
         std::string("\x40\x40\x00"
                     "A\x00\x2B",
                     6),
         32768, false},
        {"a copy of offset 4095 at the start", std::string("\x40\x80\x00\xFF\xF0", 5), 32768, false},
        {"a run of 4111, the longest",
         std::string("\x40\x80\x00\x00\x0F\xFF"
                     "A",
                     7),
         32768, true},
        {"a run past the room",
         std::string("\x40\x80\x00\x00\x00\x04"
                     "A",
                     7),
         19, false},
        {"a run that just fits",
         std::string("\x40\x80\x00\x00\x00\x04"
                     "A",
                     7),
         20, true},
        {"a literal past the room",
         std::string("\x40\x00\x00"
                     "AB",
                     5),
         1, false},
        {"stored data past the room",
         std::string("\x80"
                     "ABC",
                     4),
         2, false},
        {"a block cut inside a copy",
         std::string("\x40\x40\x00"
                     "A\x00",
                     5),
         32768, false},
        {"a block cut inside a run", std::string("\x40\x80\x00\x00\x00", 5), 32768, false},
        {"a block cut inside its control word", std::string("\x40\x80", 2), 32768, false},
        {"a last control word with no item after it",
         std::string("\x40\x00\x00"
                     "ABCDEFGHIJKLMNOP\x00\x00",
                     21),
         32768, true},
        {"a block cut inside a control word",
         std::string("\x40\x00\x00"
                     "ABCDEFGHIJKLMNOP\x00",
                     20),
         32768, false},
        {"an empty block", std::string(), 32768, false},
        {"an unknown flag",
         std::string("\x41\x00\x00"
                     "A",
                     4),
         32768, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecompressBlock(c.block, c.room).has_value(), c.sound) << c.name;
}

} // namespace
