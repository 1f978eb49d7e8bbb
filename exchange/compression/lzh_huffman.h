// The adaptive Huffman tree that LZHUF's encoder and decoder keep in step:
// 314 symbols (256 literals and the match lengths 3 to 60), 627 nodes with
// the root at node 626. Every coded symbol adds one to its frequency and
// restores the order of the nodes by exchanges; when the root reaches 0x8000
// the tree is rebuilt from the leaves with their frequencies halved.
#pragma once

#include "exchange/compression/lzrw1_errors.h"

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <string>

namespace lzh {

inline constexpr int kRingSize = 4096;                             // N
inline constexpr int kLookAhead = 60;                              // F
inline constexpr int kThreshold = 2;                               // matches of 3 to F bytes
inline constexpr int kSymbols = 256 - kThreshold + kLookAhead;     // 314
inline constexpr int kNodes = kSymbols * 2 - 1;                    // 627
inline constexpr int kRoot = kNodes - 1;                           // 626
inline constexpr int kFirstWritePosition = kRingSize - kLookAhead; // 4036

// The upper 6 bits of a match position are coded with 3 to 8 bits from this
// table (the code sits in the high bits of the byte); the lower 6 bits follow
// as they are.
extern const std::array<uint8_t, 64> kPositionCodeLength;
extern const std::array<uint8_t, 64> kPositionCode;

class HuffmanTree {
public:
    HuffmanTree();

    // Node numbers below kNodes are inner nodes; a child number of kNodes or
    // more is the leaf of symbol child - kNodes. The children of an inner
    // node are Child(n) (bit 0) and Child(n) + 1 (bit 1).
    int Child(int node) const { return son_[node]; }
    int Parent(int node) const { return parent_[node]; }
    int LeafOf(int symbol) const { return parent_[symbol + kNodes]; }

    void Count(int symbol);

private:
    void Rebuild();

    // Plain arrays, for the speed of unoptimised test builds.
    uint32_t frequency_[kNodes + 1];
    int parent_[kNodes + kSymbols];
    int son_[kNodes];
};

// A coder's tables, on the heap: ElzhException when there is no room.
template <typename Tables>
std::unique_ptr<Tables> NewTables()
{
    try {
        return std::make_unique<Tables>();
    } catch (const std::bad_alloc&) {
        throw ElzhException(std::string(lzrw1_text::kLzhNoMemory));
    }
}

} // namespace lzh
