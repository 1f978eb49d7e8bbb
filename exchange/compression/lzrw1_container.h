// What the compressor and the decompressor share: the container's magics
// and the status lines.
#pragma once

#include "exchange/compression/lzrw1kh.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lzrw1 {

inline constexpr std::array<uint8_t, 4> kFastMagic = {'W', 'R', 'Z', 'L'};
inline constexpr std::array<uint8_t, 4> kGoodMagic = {'!', 'H', 'Z', 'L'};
inline constexpr size_t kHeaderSize = 8;
inline constexpr size_t kChunkSize = kLzrw1KhBlockSize;

std::string KhStatus(uint64_t read, uint64_t written);
std::string LzhStatus(uint64_t read, uint64_t written);
// written × 100 div read, 0 when nothing was read.
uint64_t Percent(uint64_t part, uint64_t whole);

// The uncompressed size that the container `file` declares, which its
// decompression never writes more than; none when the file cannot be read
// or does not begin with a magic.
std::optional<uint32_t> DeclaredSize(const std::string& file);

} // namespace lzrw1

class PosixFile;

namespace lzrw1 {

// Runs `body`, which writes `output`; when it throws, the output is closed
// and deleted before the exception passes on. A failing close counts as a
// failed write.
void WriteOrRemove(PosixFile& output, const std::string& outputName, const std::function<void()>& body);

} // namespace lzrw1
