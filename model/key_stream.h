// The scrambling of enciphered data sets (the viewer copy): each byte of an
// animal's packed body is XORed with the key byte of its position. The
// stream is derived from a fixed data-set key text that the program and the
// separate viewer program share; both must use the text and the derivation
// below unchanged, or enciphered data sets become unreadable.
//
// Key text (42 single-byte characters):
//   "Stirpex pedigree data: sires, dams, lines."
// Key byte i (0 <= i < 3521), with c the character i mod 42 of the text:
//   ((c + 13 * i + i / 256) mod 256) XOR 0x5A
#pragma once

#include "model/breed_record.h"

#include <array>
#include <cstdint>
#include <string_view>

inline constexpr std::string_view kDataSetKeyText = "Stirpex pedigree data: sires, dams, lines.";

using KeyStream = std::array<uint8_t, kAnimalBodySize>;

KeyStream BuildKeyStream();

// XORs the first `length` bytes (at most the stream's size) in place;
// applying it twice gives the bytes back.
void ApplyKeyStream(const KeyStream& stream, uint8_t* bytes, size_t length);
