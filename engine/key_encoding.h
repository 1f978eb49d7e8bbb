// Index keys are byte strings compared byte by byte. These encodings make
// the byte order of a key the wanted order of its value:
//  - text packed to 6 bits a character, letters folded to upper case;
//  - a signed 32-bit number, big-endian with its sign bit inverted.
// A key is held as std::string; its size is the key's length byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// '!'..'_' -> 1..63, 'a'..'z' -> the code of the upper-case letter, else 0.
uint8_t CharToKeyCode(uint8_t c);

// Exactly `byteCount` bytes (0..255): the 6-bit codes of the text, most
// significant bit first, zero-filled after the text; characters that do not
// fit are dropped (a partly fitting one contributes its leading bits).
void StringToPackedKey(std::string_view text, uint8_t byteCount, std::string& key);

void LongintToKey(int32_t value, std::string& key);
// Reads the first four bytes; the length is not checked beyond that.
int32_t KeyToLongint(std::string_view key);
