// An LZHUF stream decoded alone, the size to produce taken from the input's
// first four bytes: every input ends with exactly that many bytes or the
// corruption error. A small result encodes and decodes back to itself.
#include "exchange/compression/lzh.h"
#include "exchange/compression/lzrw1_errors.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

LzhRead ReaderOf(const uint8_t* bytes, size_t size, size_t& position)
{
    return [bytes, size, &position](std::span<uint8_t> buffer) {
        const size_t count = std::min(buffer.size(), size - position);
        std::memcpy(buffer.data(), bytes + position, count);
        position += count;
        return count;
    };
}

std::string Decode(const uint8_t* bytes, size_t size, uint32_t length)
{
    size_t position = 0;
    std::string out;
    LzhDecodeStream(
        ReaderOf(bytes, size, position),
        [&out](std::span<const uint8_t> chunk) { out.append(chunk.begin(), chunk.end()); }, length);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const uint32_t length = data[0] | (data[1] << 8) | (data[2] << 16) | (uint32_t{data[3]} << 24);
    std::string decoded;
    try {
        decoded = Decode(data + 4, size - 4, length);
    } catch (const ELzrw1Exception&) {
        return 0;
    }
    if (decoded.size() != length)
        std::abort();
    if (length <= 16384) {
        size_t position = 0;
        std::string stream;
        LzhEncodeStream(ReaderOf(reinterpret_cast<const uint8_t*>(decoded.data()), decoded.size(), position),
                        [&stream](std::span<const uint8_t> chunk) { stream.append(chunk.begin(), chunk.end()); });
        if (Decode(reinterpret_cast<const uint8_t*>(stream.data()), stream.size(), length) != decoded)
            std::abort();
    }
    return 0;
}
