// The file compressor of the old backups: one file into one container and
// back, with the LZRW1/KH block codec (fast) or LZHUF (good).
//
// Container (little-endian):
//   0  4  magic: "WRZL" (LZRW1/KH payload) or "!HZL" (LZHUF payload)
//   4  4  uncompressed size, unsigned
//   8  …  payload
// LZRW1/KH payload: blocks, each a 16-bit length L and L bytes of block
// data (exchange/compression/lzrw1kh.h). Every block but the last decodes to 32768
// bytes; the last to fewer, possibly none, so that a file whose size is a
// multiple of 32768 (or 0) ends with the one-byte stored block 01 00 80.
// LZHUF payload: the bit stream of exchange/compression/lzh.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

enum class TCompressMode {
    Good = 0, // LZHUF
    Fast = 1, // LZRW1/KH
    Auto = 2, // chosen by Advise
};

// Failures raise ELzrw1Exception (exchange/compression/lzrw1_errors.h); the output file
// of a failed Compress or Decompress is deleted.
class Tlzrw1 {
public:
    // Receives the status line each time it changes ("" when a call starts);
    // a window shows it and lets its events run there.
    using StatusLine = std::function<void(const std::string&)>;

    explicit Tlzrw1(StatusLine statusLine = {}) : statusLine_(std::move(statusLine)) {}

    // File-system paths.
    std::string InputFile;
    std::string OutputFile;
    TCompressMode CompressMode = TCompressMode::Good;

    // Returns the bytes written, the 8 header bytes included.
    uint64_t Compress();
    // Returns the bytes written.
    uint32_t Decompress();
    // Good or Fast for InputFile. A file of up to 98303 bytes is not sampled
    // and also sets CompressMode to Good; a sampled one leaves it as it was.
    TCompressMode Advise();

    const std::string& Caption() const { return caption_; }

private:
    void ShowStatus(std::string text);

    StatusLine statusLine_;
    std::string caption_;
};
