#include "exchange/compression/lzh_huffman.h"

#include <algorithm>

namespace lzh {

namespace {

constexpr uint32_t kRebuildFrequency = 0x8000;
// Above every real frequency, so the search for a node to exchange stops.
constexpr uint32_t kSentinel = 0xFFFF;

} // namespace

const std::array<uint8_t, 64> kPositionCodeLength = {
    3, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7,
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8,
};

const std::array<uint8_t, 64> kPositionCode = {
    0x00, 0x20, 0x30, 0x40, 0x50, 0x58, 0x60, 0x68, 0x70, 0x78, 0x80, 0x88, 0x90, 0x94, 0x98, 0x9C,
    0xA0, 0xA4, 0xA8, 0xAC, 0xB0, 0xB4, 0xB8, 0xBC, 0xC0, 0xC2, 0xC4, 0xC6, 0xC8, 0xCA, 0xCC, 0xCE,
    0xD0, 0xD2, 0xD4, 0xD6, 0xD8, 0xDA, 0xDC, 0xDE, 0xE0, 0xE2, 0xE4, 0xE6, 0xE8, 0xEA, 0xEC, 0xEE,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF,
};

HuffmanTree::HuffmanTree()
{
    for (int i = 0; i < kSymbols; ++i) {
        frequency_[i] = 1;
        son_[i] = i + kNodes;
        parent_[i + kNodes] = i;
    }
    for (int i = 0, j = kSymbols; j <= kRoot; i += 2, ++j) {
        frequency_[j] = frequency_[i] + frequency_[i + 1];
        son_[j] = i;
        parent_[i] = parent_[i + 1] = j;
    }
    frequency_[kNodes] = kSentinel;
    parent_[kRoot] = 0;
}

void HuffmanTree::Rebuild()
{
    // The leaves move to the front in their order, frequencies halved
    // (rounding up).
    int j = 0;
    for (int i = 0; i < kNodes; ++i) {
        if (son_[i] >= kNodes) {
            frequency_[j] = (frequency_[i] + 1) / 2;
            son_[j] = son_[i];
            ++j;
        }
    }
    // Each pair from the front becomes an inner node, inserted where its
    // frequency keeps the table in order (after any node of equal frequency).
    for (int i = 0, node = kSymbols; node < kNodes; i += 2, ++node) {
        const uint32_t f = frequency_[i] + frequency_[i + 1];
        frequency_[node] = f;
        int k = node - 1;
        while (f < frequency_[k])
            --k;
        ++k;
        std::copy_backward(frequency_ + k, frequency_ + node, frequency_ + node + 1);
        frequency_[k] = f;
        std::copy_backward(son_ + k, son_ + node, son_ + node + 1);
        son_[k] = i;
    }
    for (int i = 0; i < kNodes; ++i) {
        const int k = son_[i];
        if (k >= kNodes)
            parent_[k] = i;
        else
            parent_[k] = parent_[k + 1] = i;
    }
}

void HuffmanTree::Count(int symbol)
{
    if (frequency_[kRoot] == kRebuildFrequency)
        Rebuild();
    int c = parent_[symbol + kNodes];
    do {
        const uint32_t k = ++frequency_[c];
        // A node that now outweighs the next one changes places with the
        // last node of lower frequency.
        int l = c + 1;
        if (k > frequency_[l]) {
            while (k > frequency_[++l]) {}
            --l;
            frequency_[c] = frequency_[l];
            frequency_[l] = k;

            const int i = son_[c];
            parent_[i] = l;
            if (i < kNodes)
                parent_[i + 1] = l;

            const int j = son_[l];
            son_[l] = i;
            parent_[j] = c;
            if (j < kNodes)
                parent_[j + 1] = c;
            son_[c] = j;

            c = l;
        }
        c = parent_[c];
    } while (c != 0);
}

} // namespace lzh
