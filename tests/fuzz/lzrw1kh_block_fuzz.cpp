// One LZRW1/KH block, decoded alone: every input ends with a result or the
// corruption error, and a block that decodes compresses and decodes back to
// the same bytes.
#include "exchange/compression/lzrw1_errors.h"
#include "exchange/compression/lzrw1kh.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::array<uint8_t, kLzrw1KhBlockSize> decoded;
    static std::array<uint8_t, kLzrw1KhBufferSize> compressed;
    static std::array<uint8_t, kLzrw1KhBlockSize> again;
    size_t length;
    try {
        length = Lzrw1KhDecompressBlock(std::span<const uint8_t>(data, size), decoded);
    } catch (const ELzrw1Exception&) {
        return 0;
    }
    const size_t packed = Lzrw1KhCompressBlock(std::span<const uint8_t>(decoded.data(), length), compressed);
    if (packed > length + 1 ||
        Lzrw1KhDecompressBlock(std::span<const uint8_t>(compressed.data(), packed), again) != length ||
        std::memcmp(decoded.data(), again.data(), length) != 0)
        std::abort();
    return 0;
}
