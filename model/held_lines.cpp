/*
 * Keeps lines grouped by place in large blocks and plays them back in place order. Begin chooses
 * the place, Add appends to the last block and counts the line for that place, and WriteOut reads
 * the places back and then clears everything. Only a place's first position and its line count are
 * stored, so its lines must be added in one stretch. Add needs a Begin before it, again after
 * Clear.
 */
#include "model/held_lines.h"

#include <algorithm>
#include <cstring>

namespace {

// The room of a block; a longer line takes a block of its own.
constexpr size_t kHeldBlock = size_t{1} << 20;
constexpr size_t kLineHeader = 1 + sizeof(uint32_t);

} // namespace

void HeldLines::Begin(int32_t place)
{
    const auto at = static_cast<size_t>(std::max(place, 0));
    if (at >= places_.size())
        places_.resize(at + 1);
    // Taken after the resize, which may move the places and leave an older pointer dangling.
    current_ = &places_[at];
    *current_ = {};
}

void HeldLines::Add(uint8_t tag, std::string_view line)
{
    const size_t bytes = kLineHeader + line.size();
    if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < bytes)
        blocks_.emplace_back().reserve(std::max(kHeldBlock, bytes));
    if (current_->lines++ == 0)
        *current_ = {static_cast<uint32_t>(blocks_.size() - 1), static_cast<uint32_t>(blocks_.back().size()), 1};
    const auto length = static_cast<uint32_t>(line.size());
    char header[kLineHeader];
    header[0] = static_cast<char>(tag);
    std::memcpy(header + 1, &length, sizeof length);
    blocks_.back().append(header, sizeof header).append(line);
}

void HeldLines::WriteOut(const std::function<void(uint8_t tag, std::string_view line)>& write)
{
    for (const Place& place : places_) {
        size_t block = place.block;
        size_t at = place.offset;
        for (uint32_t line = 0; line < place.lines; ++line) {
            // A line is never split between blocks, so at the end of one block the place's next
            // line is the first of the following block.
            if (at == blocks_[block].size()) {
                ++block;
                at = 0;
            }
            const std::string& bytes = blocks_[block];
            uint32_t length = 0;
            std::memcpy(&length, bytes.data() + at + 1, sizeof length);
            write(static_cast<uint8_t>(bytes[at]), std::string_view(bytes).substr(at + kLineHeader, length));
            at += kLineHeader + length;
        }
    }
    Clear();
}

void HeldLines::Clear()
{
    blocks_ = {};
    places_ = {};
    current_ = nullptr;
}
