// Buffered byte and bit streams between LZHUF and its read and write
// callbacks, 32768 bytes at a time.
#pragma once

#include "exchange/compression/lzh.h"

#include <cstdint>
#include <vector>

namespace lzh {

inline constexpr size_t kChunkSize = 32768;

class ByteSource {
public:
    explicit ByteSource(const LzhRead& read) : read_(read), buffer_(kChunkSize) {}

    // The next byte, or -1 at the end of the input.
    int Next()
    {
        if (position_ == filled_ && !Refill())
            return -1;
        return buffer_[position_++];
    }
    uint64_t Count() const { return count_; }

private:
    bool Refill()
    {
        if (ended_)
            return false;
        filled_ = read_(buffer_);
        position_ = 0;
        count_ += filled_;
        ended_ = filled_ == 0;
        return !ended_;
    }

    const LzhRead& read_;
    std::vector<uint8_t> buffer_;
    size_t position_ = 0;
    size_t filled_ = 0;
    uint64_t count_ = 0;
    bool ended_ = false;
};

class ByteSink {
public:
    explicit ByteSink(const LzhWrite& write) : write_(write) { buffer_.reserve(kChunkSize); }

    void Put(uint8_t byte)
    {
        buffer_.push_back(byte);
        if (buffer_.size() == kChunkSize)
            Flush();
    }
    void Flush()
    {
        if (!buffer_.empty())
            write_(buffer_);
        buffer_.clear();
    }

private:
    const LzhWrite& write_;
    std::vector<uint8_t> buffer_;
};

// Bits most significant first; Finish pads the last byte with 0 bits.
class BitWriter {
public:
    explicit BitWriter(ByteSink& sink) : sink_(sink) {}

    // The `count` (at most 24) low bits of `value`, the highest first.
    void Put(uint32_t value, int count)
    {
        pending_ = (pending_ << count) | (value & ((1u << count) - 1));
        pendingBits_ += count;
        while (pendingBits_ >= 8) {
            pendingBits_ -= 8;
            sink_.Put(static_cast<uint8_t>(pending_ >> pendingBits_));
        }
        pending_ &= (1u << pendingBits_) - 1;
    }
    void Finish()
    {
        if (pendingBits_ != 0)
            Put(0, 8 - pendingBits_);
    }

private:
    ByteSink& sink_;
    uint32_t pending_ = 0;
    int pendingBits_ = 0;
};

// Bits most significant first. Past the end of the input it yields 0 bits
// and counts them, so that the decoder can tell a stream that ran short.
class BitReader {
public:
    explicit BitReader(ByteSource& source) : source_(source) {}

    int Bit()
    {
        if (bitsLeft_ == 0) {
            const int next = source_.Next();
            if (next < 0) {
                ++bitsPastEnd_;
                return 0;
            }
            current_ = static_cast<uint8_t>(next);
            bitsLeft_ = 8;
        }
        --bitsLeft_;
        return (current_ >> bitsLeft_) & 1;
    }
    int Bits(int count)
    {
        int value = 0;
        for (int i = 0; i < count; ++i)
            value = (value << 1) | Bit();
        return value;
    }
    bool RanShort() const { return bitsPastEnd_ != 0; }

private:
    ByteSource& source_;
    uint8_t current_ = 0;
    int bitsLeft_ = 0;
    uint64_t bitsPastEnd_ = 0;
};

} // namespace lzh
