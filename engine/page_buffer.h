// One buffer of the page cache, holding an index page unpacked.
//
// In memory every item has the same 49-byte stride, whatever the index's key
// length, so searching and shifting use one layout:
//   0  uint16 item count m
//   2  int32  p0: the page left of item 1 (0 in a leaf)
//   6  items 1..m, 49 bytes each:
//        0 int32 reference, 4 int32 child (the page right of the item),
//        8 uint8 key length, 9 key bytes (up to 40, zero beyond the length)
// On disk each item is cut to key length + 9 bytes (page size =
// 6 + items per page * (key length + 9)); the bytes after the last item are
// written as zeros.
#pragma once

#include "engine/coding.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

struct Fileblock;

constexpr int kPageHeadSize = 6;
constexpr int kItemStride = 49;
constexpr int kItemKeyOffset = 8;
// 62 items of 49 bytes, the head and 8 spare bytes used by the journal.
constexpr int kPageBufferSize = 3052;

struct PageBuffer {
    std::array<uint8_t, kPageBufferSize> bytes{};
    Fileblock* owner = nullptr;
    int32_t page = 0;
    uint16_t index = 0;
    bool dirty = false;
    bool journaled = false; // before-image journaled, journal not yet flushed
    int prev = 0;           // ring links (buffer numbers)
    int next = 0;

    uint16_t Count() const { return DecodeFixed16(bytes.data()); }
    void SetCount(uint16_t m) { EncodeFixed16(bytes.data(), m); }
    int32_t P0() const { return DecodeSigned32(bytes.data() + 2); }
    void SetP0(int32_t page0) { EncodeFixed32(bytes.data() + 2, static_cast<uint32_t>(page0)); }

    // Items are numbered from 1.
    uint8_t* Item(int i) { return bytes.data() + kPageHeadSize + (i - 1) * kItemStride; }
    const uint8_t* Item(int i) const { return bytes.data() + kPageHeadSize + (i - 1) * kItemStride; }
    int32_t Reference(int i) const { return DecodeSigned32(Item(i)); }
    void SetReference(int i, int32_t r) { EncodeFixed32(Item(i), static_cast<uint32_t>(r)); }
    int32_t Child(int i) const { return DecodeSigned32(Item(i) + 4); }
    void SetChild(int i, int32_t c) { EncodeFixed32(Item(i) + 4, static_cast<uint32_t>(c)); }
    std::string_view Key(int i) const
    {
        const uint8_t* item = Item(i);
        return {reinterpret_cast<const char*>(item + kItemKeyOffset + 1), item[kItemKeyOffset]};
    }
};
