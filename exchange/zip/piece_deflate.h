// A file deflated as one raw deflate stream in pieces that the machine's
// cores compress side by side. Each piece takes the 32 KB before it as its
// dictionary and ends on a byte boundary (a sync flush); an empty last piece
// ends the stream. The pieces join into one stream that any inflater reads,
// about as small as one deflater would make it. Each piece is inflated again
// on its core after the same history and compared with its bytes, so that
// the stream is known to give back the file without one long inflate.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class PieceDeflater {
public:
    PieceDeflater();

    // Deflates the stream's next bytes onto Deflated(). False when zlib
    // fails, memory runs out or a piece does not inflate back (Broken()).
    bool Add(std::span<const uint8_t> bytes);
    // Ends the stream.
    bool Finish();

    const std::vector<uint8_t>& Deflated() const { return deflated_; }
    uint32_t Crc() const { return crc_; }
    // True once a piece did not inflate back to its bytes.
    bool Broken() const { return broken_; }

    // The bytes one Add keeps every core busy with.
    size_t BatchSize() const;

private:
    bool DeflateWindow(bool finish);

    std::vector<uint8_t> window_; // up to 32 KB of history, then the bytes of the call
    size_t history_ = 0;
    std::vector<uint8_t> deflated_;
    uint32_t crc_ = 0;
    unsigned threads_ = 1;
    bool broken_ = false;
};
