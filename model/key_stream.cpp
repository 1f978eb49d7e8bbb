/*
 * Derives the fixed XOR stream and applies it from position 0.
 */
#include "model/key_stream.h"

#include <algorithm>

static_assert(kDataSetKeyText.size() == 42);

KeyStream BuildKeyStream()
{
    KeyStream stream{};
    for (size_t i = 0; i < stream.size(); ++i) {
        const auto c = static_cast<uint8_t>(kDataSetKeyText[i % kDataSetKeyText.size()]);
        // At i = 1, 't' is 116; 116 + 13 = 129, and 129 XOR 0x5A is 0xDB.
        stream[i] = static_cast<uint8_t>((c + 13 * i + i / 256) ^ 0x5A);
    }
    return stream;
}

void ApplyKeyStream(const KeyStream& stream, uint8_t* bytes, size_t length)
{
    length = std::min(length, stream.size());
    for (size_t i = 0; i < length; ++i)
        bytes[i] ^= stream[i];
}
