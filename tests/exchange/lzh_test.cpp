/*
 * Checks the LZH coder by packing sample strings, unpacking them again and comparing the result
 * with the input. Where liblhasa is installed, that library unpacks the same streams as an
 * independent judge. ReaderOf feeds a string to the coder piece by piece through a position the
 * caller owns, and Encode and Decode wrap it and collect the output. The decoder is told the
 * unpacked size from outside, so the second test asks for more bytes than a stream can yield and
 * expects the corruption error.
 */
#include "exchange/compression/lzh.h"
#include "exchange/compression/lzrw1_errors.h"
#include "tests/exchange/exchange_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#ifdef STIRPEX_HAVE_LHASA
#include <lhasa.h>
#endif

namespace {

using namespace exchange_test;

// Reads from a string in pieces of at most `piece` bytes.
LzhRead ReaderOf(const std::string& bytes, size_t& position, size_t piece = 32768)
{
    // The lambda holds references to the string and the position, so both must outlive it. Once
    // the position reaches the end it returns 0, which stands for the end of the input.
    return [&bytes, &position, piece](std::span<uint8_t> buffer) {
        const size_t count = std::min({buffer.size(), piece, bytes.size() - position});
        std::memcpy(buffer.data(), bytes.data() + position, count);
        position += count;
        return count;
    };
}

// Reading 1000 bytes at a time makes the encoder cope with a source that returns less than the
// buffer could take.
std::string Encode(const std::string& input, uint64_t* read = nullptr)
{
    size_t position = 0;
    std::string out;
    const uint64_t count = LzhEncodeStream(ReaderOf(input, position, 1000), [&out](std::span<const uint8_t> bytes) {
        out.append(bytes.begin(), bytes.end());
    });
    if (read)
        *read = count;
    return out;
}

std::string Decode(const std::string& stream, uint32_t size)
{
    size_t position = 0;
    std::string out;
    LzhDecodeStream(
        ReaderOf(stream, position), [&out](std::span<const uint8_t> bytes) { out.append(bytes.begin(), bytes.end()); },
        size);
    return out;
}

std::vector<std::pair<std::string, std::string>> Samples()
{
    return {
        {"empty", ""},
        {"one byte", "x"},
        {"blanks, matched against the ring's initial blanks", std::string(500, ' ')},
        {"a 32767-byte text", TextBytes(32767)},
        {"98304 random bytes", RandomBytes(98304)},
        {"a repetitive megabyte", RepetitiveBytes(1 << 20)},
        // Enough symbols to halve the Huffman frequencies many times over.
        {"a text of 1 MB", TextBytes(1'000'000, 7)},
    };
}

#ifdef STIRPEX_HAVE_LHASA
// An independent decoder: LHA's "-lh1-" is the same algorithm (a 4 KiB ring
// of blanks, look-ahead 60, adaptive Huffman coding).
std::string DecodeWithLhasa(const std::string& stream, size_t size)
{
    struct Source {
        const std::string& bytes;
        size_t position = 0;
    } source{stream};
    // liblhasa calls back through a plain C function pointer, so this lambda may capture nothing;
    // its state comes in through `data`.
    const auto read = [](void* buffer, size_t length, void* data) -> size_t {
        auto* s = static_cast<Source*>(data);
        const size_t count = std::min(length, s->bytes.size() - s->position);
        std::memcpy(buffer, s->bytes.data() + s->position, count);
        s->position += count;
        return count;
    };
    char method[] = "-lh1-";
    LHADecoder* decoder = lha_decoder_new(lha_decoder_for_name(method), read, &source, size);
    std::string out(size, '\0');
    size_t done = 0;
    while (done < size) {
        const size_t got = lha_decoder_read(decoder, reinterpret_cast<uint8_t*>(out.data()) + done, size - done);
        if (got == 0)
            break;
        done += got;
    }
    lha_decoder_free(decoder);
    // A stream that ends early leaves the string shorter than `size`, so the comparison with the
    // input fails instead of meeting padding zeros.
    out.resize(done);
    return out;
}
#endif

TEST(Lzh, RoundTripsAndLhaAgrees)
{
    for (const auto& [name, input] : Samples()) {
        uint64_t read = 0;
        const std::string stream = Encode(input, &read);
        EXPECT_EQ(read, input.size()) << name;
        EXPECT_EQ(Decode(stream, static_cast<uint32_t>(input.size())), input) << name;
#ifdef STIRPEX_HAVE_LHASA
        if (!input.empty()) {
            // Compared inside EXPECT_TRUE so that a mismatch does not print a megabyte of data.
            EXPECT_TRUE(DecodeWithLhasa(stream, input.size()) == input) << name;
        }
#endif
    }
#ifndef STIRPEX_HAVE_LHASA
    // The skip stands after the loop, so the round trips have already been checked when it is
    // reached.
    GTEST_SKIP() << "liblhasa is not installed; the independent check of LZHUF by LHA was left out.";
#endif
}

TEST(Lzh, AShortStreamIsCorruptionNotZeros)
{
    const std::string input = TextBytes(20000);
    const std::string stream = Encode(input);
    // True only for the exact corruption message; a decode that returns normally, even with wrong
    // bytes, counts as not failing.
    const auto fails = [&](const std::string& damaged, uint32_t size) {
        try {
            Decode(damaged, size);
        } catch (const ELzrw1Exception& error) {
            return std::string(error.what()) == "Lzrw1/LZH : Sizes do not match !! Corruption";
        }
        return false;
    };
    EXPECT_TRUE(fails(stream.substr(0, stream.size() - 2), 20000)) << "cut by two bytes";
    EXPECT_TRUE(fails(stream, 20001)) << "one byte more than the stream holds";
    EXPECT_TRUE(fails(stream, 0xFFFFFFFF)) << "a size field of 4 GiB";
    EXPECT_TRUE(fails("", 1)) << "no stream at all";
    EXPECT_EQ(Decode(stream, 20000), input) << "the last byte's padding is in the file";
}

} // namespace
