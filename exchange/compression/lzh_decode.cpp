/*
 * Decodes an LZHUF stream into `size` bytes. Symbols come from the adaptive tree: one below 256 is
 * a literal, a higher one gives a match length and is followed by a position. Literals and matches
 * alike go to both the sink and the ring, where later matches find them. The tree must be updated
 * after each symbol just as the encoder does, or the codes that follow are misread.
 */
#include "exchange/compression/lzh.h"

#include "exchange/compression/lzh_bits.h"
#include "exchange/compression/lzh_huffman.h"
#include "exchange/compression/lzrw1_errors.h"

#include <array>
#include <memory>

namespace lzh {

namespace {

// The decoding side of the position table: for each value of the next 8
// bits, the upper 6 bits of the position and the length of their code.
struct PositionDecoding {
    std::array<uint8_t, 256> upper{};
    std::array<uint8_t, 256> codeLength{};

    PositionDecoding()
    {
        for (int u = 0; u < 64; ++u) {
            // A code of 3 bits leaves 5 of the 8 index bits free, so its entry is repeated 32
            // times.
            const int spread = 1 << (8 - kPositionCodeLength[u]);
            for (int k = 0; k < spread; ++k) {
                upper[kPositionCode[u] + k] = static_cast<uint8_t>(u);
                codeLength[kPositionCode[u] + k] = kPositionCodeLength[u];
            }
        }
    }
};

const PositionDecoding& Positions()
{
    static const PositionDecoding table;
    return table;
}

struct Decoder {
    HuffmanTree tree;
    std::array<uint8_t, kRingSize> text{};

    int DecodeChar(BitReader& bits)
    {
        // Child gives the first node of a pair and the next bit picks one of the two; values from
        // kNodes up are leaves.
        int node = tree.Child(kRoot);
        while (node < kNodes)
            node = tree.Child(node + bits.Bit());
        const int symbol = node - kNodes;
        tree.Count(symbol);
        return symbol;
    }

    static int DecodePosition(BitReader& bits)
    {
        const PositionDecoding& table = Positions();
        // These 8 bits can reach past the code into the position's low 6 bits. After a 3-bit code
        // 5 of those are already in, and the loop reads 3 - 2 = 1 more.
        int i = bits.Bits(8);
        const int upper = table.upper[i];
        for (int j = table.codeLength[i] - 2; j > 0; --j)
            i = (i << 1) | bits.Bit();
        return (upper << 6) | (i & 0x3F);
    }
};

[[noreturn]] void Corrupt()
{
    throw ELzrw1Exception(std::string(lzrw1_text::kLzhCorruption));
}

} // namespace

} // namespace lzh

void LzhDecodeStream(const LzhRead& read, const LzhWrite& write, uint32_t size)
{
    using namespace lzh;
    if (size == 0)
        return;
    const std::unique_ptr<Decoder> decoder = NewTables<Decoder>();
    auto& text = decoder->text;
    ByteSource source(read);
    ByteSink sink(write);
    BitReader bits(source);

    for (int i = 0; i < kFirstWritePosition; ++i)
        text[i] = ' ';
    int r = kFirstWritePosition;
    auto put = [&](uint8_t c) {
        sink.Put(c);
        text[r] = c;
        r = (r + 1) & (kRingSize - 1);
    };
    for (uint32_t count = 0; count < size;) {
        const int c = decoder->DecodeChar(bits);
        if (c < 256) {
            if (bits.RanShort())
                Corrupt();
            put(static_cast<uint8_t>(c));
            ++count;
            continue;
        }
        const int from = (r - Decoder::DecodePosition(bits) - 1) & (kRingSize - 1);
        const uint32_t length = static_cast<uint32_t>(c - 255 + kThreshold);
        if (bits.RanShort() || length > size - count)
            Corrupt();
        // Byte by byte, since a match may overlap its own output: from = r - 1 with length 5
        // repeats the last byte five times.
        for (uint32_t k = 0; k < length; ++k)
            put(text[(from + k) & (kRingSize - 1)]);
        count += length;
    }
    sink.Flush();
}
