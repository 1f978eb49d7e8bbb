// LZHUF, the second codec of the old backups: LZSS over a 4096-byte ring
// with matches of 3 to 60 bytes, whose literals and match lengths are coded
// with an adaptive Huffman tree and whose match positions with a fixed table
// for their upper 6 bits. The ring starts with blanks at positions 0 to
// 4035; the first byte goes to position 4036. A match position is sent as
// (current position - match position - 1) mod 4096. Bits go most significant
// first; the last byte is padded with 0 bits. The stream holds no length of
// its own: the container gives the decoder the number of bytes to produce.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

// Fills as much of the buffer as it can; 0 at the end of the input.
using LzhRead = std::function<size_t(std::span<uint8_t>)>;
using LzhWrite = std::function<void(std::span<const uint8_t>)>;

// Codes everything `read` delivers; returns the number of bytes read.
// The encoder searches a binary tree of ring positions for the longest match
// (the nearest among equally long ones), exactly as the published LZHUF, so
// that it writes the bytes the old program wrote.
uint64_t LzhEncodeStream(const LzhRead& read, const LzhWrite& write);

// Decodes until `size` bytes have been written. A stream that runs out of
// bits before that, or whose last match passes `size`, raises
// ELzrw1Exception with the LZH sizes text; no more than `size` bytes are
// ever written.
void LzhDecodeStream(const LzhRead& read, const LzhWrite& write, uint32_t size);
