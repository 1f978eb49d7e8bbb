#include "exchange/compression/lzh.h"

#include "exchange/compression/lzh_bits.h"
#include "exchange/compression/lzh_huffman.h"

#include <algorithm>
#include <memory>

namespace lzh {

namespace {

constexpr int kNil = kRingSize; // no node
// The tree roots, one per first byte, are the nodes kRingSize + 1 + byte.
constexpr int kTreeRoots = kRingSize + 1;

// The encoder's dictionary: a binary search tree per first byte over the
// positions of the ring, each keyed by the kLookAhead bytes from there.
struct Dictionary {
    // The ring, followed by a copy of its first kLookAhead - 1 bytes so that
    // a key never wraps.
    // Plain arrays: this is the inner loop of the encoder, and it must not
    // crawl in unoptimised test builds.
    uint8_t text[kRingSize + kLookAhead - 1] = {};
    int left[kRingSize + 1] = {};
    int right[kRingSize + 257] = {};
    int parent[kRingSize + 1] = {};
    int matchPosition = 0;
    int matchLength = 0;

    Dictionary()
    {
        for (int i = kTreeRoots; i <= kRingSize + 256; ++i)
            right[i] = kNil;
        for (int i = 0; i < kRingSize; ++i)
            parent[i] = kNil;
    }

    // Enters position r and finds the longest match for it (the nearest of
    // equally long ones); a match of kLookAhead bytes replaces the node it
    // equals.
    void Insert(int r)
    {
        int cmp = 1;
        const uint8_t* key = &text[r];
        int p = kTreeRoots + key[0];
        right[r] = left[r] = kNil;
        matchLength = 0;
        for (;;) {
            if (cmp >= 0) {
                if (right[p] != kNil) {
                    p = right[p];
                } else {
                    right[p] = r;
                    parent[r] = p;
                    return;
                }
            } else {
                if (left[p] != kNil) {
                    p = left[p];
                } else {
                    left[p] = r;
                    parent[r] = p;
                    return;
                }
            }
            int i = 1;
            for (; i < kLookAhead; ++i) {
                cmp = key[i] - text[p + i];
                if (cmp != 0)
                    break;
            }
            if (i > kThreshold) {
                const int distance = ((r - p) & (kRingSize - 1)) - 1;
                if (i > matchLength) {
                    matchPosition = distance;
                    matchLength = i;
                    if (matchLength >= kLookAhead)
                        break;
                }
                if (i == matchLength && distance < matchPosition)
                    matchPosition = distance;
            }
        }
        parent[r] = parent[p];
        left[r] = left[p];
        right[r] = right[p];
        parent[left[p]] = r;
        parent[right[p]] = r;
        if (right[parent[p]] == p)
            right[parent[p]] = r;
        else
            left[parent[p]] = r;
        parent[p] = kNil;
    }

    void Delete(int p)
    {
        if (parent[p] == kNil)
            return;
        int q;
        if (right[p] == kNil) {
            q = left[p];
        } else if (left[p] == kNil) {
            q = right[p];
        } else {
            q = left[p];
            if (right[q] != kNil) {
                do {
                    q = right[q];
                } while (right[q] != kNil);
                right[parent[q]] = left[q];
                parent[left[q]] = parent[q];
                left[q] = left[p];
                parent[left[p]] = q;
            }
            right[q] = right[p];
            parent[right[p]] = q;
        }
        parent[q] = parent[p];
        if (right[parent[p]] == p)
            right[parent[p]] = q;
        else
            left[parent[p]] = q;
        parent[p] = kNil;
    }
};

struct Encoder {
    HuffmanTree tree;
    Dictionary dictionary;
    uint8_t path[kNodes] = {};

    void EncodeChar(BitWriter& bits, int symbol)
    {
        // From the leaf up to the root; an odd node is the bigger child (1).
        int depth = 0;
        int node = tree.LeafOf(symbol);
        do {
            path[depth++] = static_cast<uint8_t>(node & 1);
            node = tree.Parent(node);
        } while (node != kRoot);
        while (depth > 0) {
            const int count = std::min(depth, 24);
            uint32_t value = 0;
            for (int k = 0; k < count; ++k)
                value = (value << 1) | path[--depth];
            bits.Put(value, count);
        }
        tree.Count(symbol);
    }

    static void EncodePosition(BitWriter& bits, int position)
    {
        const int upper = position >> 6;
        const int length = kPositionCodeLength[upper];
        bits.Put(kPositionCode[upper] >> (8 - length), length);
        bits.Put(static_cast<uint32_t>(position & 0x3F), 6);
    }
};

} // namespace

} // namespace lzh

uint64_t LzhEncodeStream(const LzhRead& read, const LzhWrite& write)
{
    using namespace lzh;
    const std::unique_ptr<Encoder> encoder = NewTables<Encoder>();
    Dictionary& d = encoder->dictionary;
    ByteSource source(read);
    ByteSink sink(write);
    BitWriter bits(sink);

    int s = 0;
    int r = kFirstWritePosition;
    for (int i = s; i < r; ++i)
        d.text[i] = ' ';
    int len = 0;
    for (int c; len < kLookAhead && (c = source.Next()) >= 0; ++len)
        d.text[r + len] = static_cast<uint8_t>(c);
    if (len == 0)
        return 0;
    for (int i = 1; i <= kLookAhead; ++i)
        d.Insert(r - i);
    d.Insert(r);
    do {
        if (d.matchLength > len)
            d.matchLength = len;
        if (d.matchLength <= kThreshold) {
            d.matchLength = 1;
            encoder->EncodeChar(bits, d.text[r]);
        } else {
            encoder->EncodeChar(bits, 255 - kThreshold + d.matchLength);
            Encoder::EncodePosition(bits, d.matchPosition);
        }
        const int lastMatchLength = d.matchLength;
        int i = 0;
        for (int c; i < lastMatchLength && (c = source.Next()) >= 0; ++i) {
            d.Delete(s);
            d.text[s] = static_cast<uint8_t>(c);
            if (s < kLookAhead - 1)
                d.text[s + kRingSize] = static_cast<uint8_t>(c);
            s = (s + 1) & (kRingSize - 1);
            r = (r + 1) & (kRingSize - 1);
            d.Insert(r);
        }
        while (i++ < lastMatchLength) {
            d.Delete(s);
            s = (s + 1) & (kRingSize - 1);
            r = (r + 1) & (kRingSize - 1);
            if (--len != 0)
                d.Insert(r);
        }
    } while (len > 0);
    bits.Finish();
    sink.Flush();
    return source.Count();
}
