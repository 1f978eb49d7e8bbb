// The exceptions of the old-backup compressor and the texts they carry.
// `name` is the file named in the message, as the caller gave it.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// Every failure of Tlzrw1 and its two codecs.
class ELzrw1Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The LZHUF coder could not get its tables.
class ElzhException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace lzrw1_text {

inline constexpr std::string_view kDecompressNoMemory = "Lzrw1 : no memory for I/O Buffers !!";
inline constexpr std::string_view kCompressNoMemory = "Lzrw1 : Cannot get memory for I/O Buffers";
inline constexpr std::string_view kLzhNoMemory = "LZH : Cannot get memory for dictionary tables";
inline constexpr std::string_view kKhCorruption = "Lzrw1/KH : Sizes do not match !! Corruption";
inline constexpr std::string_view kLzhCorruption = "Lzrw1/LZH : Sizes do not match !! Corruption";

std::string CannotObtainSize(std::string_view name);
std::string DecompressInputNotFound(std::string_view name);
std::string CompressInputNotFound(std::string_view name);
std::string OutputNotOpened(std::string_view name);
std::string NotCompressed(std::string_view name);
std::string ReadError(std::string_view name);
std::string WriteError(std::string_view name);
std::string KhReadError(std::string_view name);
std::string LzhReadError(std::string_view name);
// An input the container's 32-bit size field cannot describe.
std::string TooLarge(std::string_view name);

} // namespace lzrw1_text
