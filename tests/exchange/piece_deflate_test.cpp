/*
 * Tests the deflater that cuts its input into pieces and joins the results into one raw deflate
 * stream. DeflateInPieces feeds it in calls of a chosen size, finishes it and checks the CRC, and
 * Inflate unpacks the result with plain zlib. One test compares contents for sizes around the
 * piece border; the other compares the packed size with that of zlib in one go.
 */
#include "exchange/zip/piece_deflate.h"
#include "tests/exchange/exchange_test_support.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>

namespace {

using namespace exchange_test;

constexpr size_t kPiece = 256 * 1024;

// Only a view: the string must outlive the span.
std::span<const uint8_t> Bytes(const std::string& text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The raw stream inflated; nullopt when zlib finds it broken or unended.
std::optional<std::string> Inflate(const std::vector<uint8_t>& deflated)
{
    z_stream stream{};
    // Negative window bits select raw deflate, without the zlib header and trailer.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    std::string out;
    std::vector<uint8_t> buffer(1 << 16);
    stream.next_in = const_cast<Bytef*>(deflated.data());
    stream.avail_in = static_cast<uInt>(deflated.size());
    int status = Z_OK;
    // The loop also ends on a stream that was cut off: without input zlib makes no progress and
    // returns an error instead of Z_OK.
    while (status == Z_OK) {
        stream.next_out = buffer.data();
        stream.avail_out = static_cast<uInt>(buffer.size());
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - stream.avail_out);
    }
    inflateEnd(&stream);
    // Bytes left over after the end mark count as a failure too, so the pieces must form a single
    // stream.
    if (status != Z_STREAM_END || stream.avail_in != 0)
        return std::nullopt;
    return out;
}

std::vector<uint8_t> DeflateInPieces(const std::string& bytes, size_t callSize)
{
    PieceDeflater deflater;
    // Empty input never enters the loop, so Finish alone must give a valid empty stream.
    for (size_t at = 0; at < bytes.size(); at += callSize)
        EXPECT_TRUE(deflater.Add(Bytes(bytes).subspan(at, std::min(callSize, bytes.size() - at))));
    EXPECT_TRUE(deflater.Finish());
    EXPECT_EQ(deflater.Crc(), crc32_z(0, Bytes(bytes).data(), bytes.size()));
    return deflater.Deflated();
}

std::vector<uint8_t> DeflateAtOnce(const std::string& bytes)
{
    // `size` goes in as the room and comes back as the length used.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<uint8_t> deflated(size);
    compress(deflated.data(), &size, Bytes(bytes).data(), static_cast<uLong>(bytes.size()));
    deflated.resize(size);
    return deflated;
}

TEST(PieceDeflateTest, PiecesJoinIntoOneStreamOfTheWholeFile)
{
    // The call size is independent of the piece size: calls of 100,000 bytes put the border at
    // 262,144 inside the third call, while 8 MiB hands over several pieces at once.
    const struct {
        const char* name;
        std::string bytes;
        size_t callSize;
    } cases[] = {
        {"nothing", "", 1 << 20},
        {"one byte", "x", 1 << 20},
        {"a piece less one byte", TextBytes(kPiece - 1), 1 << 20},
        {"a piece", TextBytes(kPiece), 1 << 20},
        {"a piece and one byte", TextBytes(kPiece + 1), 1 << 20},
        {"four pieces and more in one call", RepetitiveBytes(4 * kPiece + 12'345), 8 << 20},
        {"the same in calls of 100,000 bytes", RepetitiveBytes(4 * kPiece + 12'345), 100'000},
        {"random bytes, which do not shrink", RandomBytes(2 * kPiece + 7), 1 << 20},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> inflated = Inflate(DeflateInPieces(c.bytes, c.callSize));
        ASSERT_TRUE(inflated) << c.name;
        EXPECT_TRUE(*inflated == c.bytes) << c.name;
    }
}

TEST(PieceDeflateTest, EachPieceRefersBackToTheBytesBeforeIt)
{
    // A random block over and over: a piece that starts without the bytes
    // before it carries the block once more.
    const std::string block = RandomBytes(20'000);
    std::string bytes;
    while (bytes.size() < 5 * kPiece)
        bytes += block;
    // The text is 66 blocks, 1,320,000 bytes, and so six pieces. The 20,000-byte block lies within
    // deflate's 32 KiB window; a single full piece that lost sight of it would already exceed the
    // allowance of 2,000 bytes.
    EXPECT_LT(DeflateInPieces(bytes, 1 << 20).size(), DeflateAtOnce(bytes).size() + 2'000);
}

} // namespace
