// The LZRW1/KH block codec of the old backups: one block of at most 32768
// bytes at a time.
//
// Block data (as stored after its 16-bit length L):
//   byte 0 = 0x80  stored: bytes 1..L-1 are the data as they are
//   byte 0 = 0x40  compressed: items in groups of up to 16, each group
//                  preceded by a control word, high byte first, whose bits
//                  from the highest down tell a literal (0) from a copy or a
//                  run (1); unused bits of the last word are 0
//   literal        one byte
//   copy           b0 b1: offset b0*16 + (b1>>4) (1 to 4095 bytes back),
//                  length (b1 & 15) + 3
//   run            0 b1 b2 b3 (offset 0): b3 repeated b1*256 + b2 + 16 times
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr size_t kLzrw1KhBlockSize = 32768;
// The compressor's output runs at most one control word and one item past
// the block size before it gives up and stores the block instead.
inline constexpr size_t kLzrw1KhBufferSize = kLzrw1KhBlockSize + 16;

// Compresses at most kLzrw1KhBlockSize bytes; a block that would not get
// shorter is stored. Returns the length of the block data.
size_t Lzrw1KhCompressBlock(std::span<const uint8_t> source, std::span<uint8_t, kLzrw1KhBufferSize> destination);

// Decodes one block into `destination`, whose size is the most the block may
// give. Returns the number of bytes produced. A block that would give more,
// copies from before its own start or ends inside an item raises
// ELzrw1Exception with the LZRW1/KH sizes text.
size_t Lzrw1KhDecompressBlock(std::span<const uint8_t> block, std::span<uint8_t> destination);
