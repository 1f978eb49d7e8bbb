#include "model/held_lines.h"

#include <algorithm>
#include <cstring>

namespace {

// The room of a block, a huge page; a longer line takes a block of its own.
constexpr size_t kHeldBlock = size_t{2} << 20;
constexpr size_t kLineHeader = 1 + sizeof(uint32_t);

} // namespace

void HeldLines::Begin(int32_t place)
{
    const auto at = static_cast<size_t>(std::max(place, 0));
    if (at >= places_.size())
        places_.resize(at + 1);
    current_ = &places_[at];
    *current_ = {};
}

void HeldLines::Add(uint8_t tag, std::string_view line)
{
    const size_t bytes = kLineHeader + line.size();
    if (blocks_.empty() || blocks_.back().room - blocks_.back().used < bytes) {
        const size_t room = std::max(kHeldBlock, bytes);
        blocks_.push_back({ZeroedBytes(1, room), room, 0});
    }
    Block& block = blocks_.back();
    if (current_->lines++ == 0)
        *current_ = {static_cast<uint32_t>(blocks_.size() - 1), static_cast<uint32_t>(block.used), 1};
    const auto length = static_cast<uint32_t>(line.size());
    uint8_t* const at = block.bytes.get() + block.used;
    at[0] = tag;
    std::memcpy(at + 1, &length, sizeof length);
    std::memcpy(at + kLineHeader, line.data(), line.size());
    block.used += bytes;
}

void HeldLines::WriteOut(const std::function<void(uint8_t tag, std::string_view line)>& write)
{
    for (const Place& place : places_) {
        size_t block = place.block;
        size_t at = place.offset;
        for (uint32_t line = 0; line < place.lines; ++line) {
            if (at == blocks_[block].used) {
                ++block;
                at = 0;
            }
            const uint8_t* const bytes = blocks_[block].bytes.get() + at;
            uint32_t length = 0;
            std::memcpy(&length, bytes + 1, sizeof length);
            write(bytes[0], std::string_view(reinterpret_cast<const char*>(bytes) + kLineHeader, length));
            at += kLineHeader + length;
        }
    }
    Clear();
}

void HeldLines::Clear()
{
    blocks_.clear();
    places_ = {};
    current_ = nullptr;
}
