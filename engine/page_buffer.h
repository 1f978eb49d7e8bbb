// One buffer of the page cache, holding an index page as the index file
// holds it, so that a page is read and written with one copy:
//   0  uint16 item count m
//   2  int32  p0: the page left of item 1 (0 in a leaf)
//   6  items 1..m, key length + 9 bytes each (the index's stride):
//        0 int32 reference, 4 int32 child (the page right of the item),
//        8 uint8 key length, 9 key bytes (zero beyond the length)
// Page size = 6 + items per page * stride; in a stored page the bytes after
// the last item are zeros, in a buffer they are not looked at.
#pragma once

#include "engine/coding.h"

#include <cstdint>
#include <cstring>
#include <string_view>

struct Fileblock;

constexpr int kPageHeadSize = 6;
// The widest item: a key of 40 bytes.
constexpr int kItemStride = 49;
constexpr int kItemKeyOffset = 8;
// The largest page, 62 items of 49 bytes and the head, and 8 spare bytes.
constexpr int kPageBufferSize = 3052;

struct PageBuffer {
    uint8_t* bytes = nullptr; // room for the largest page of its pool
    Fileblock* owner = nullptr;
    int32_t page = 0;
    uint16_t index = 0;
    uint16_t stride = kItemStride; // of the index whose page it holds
    bool dirty = false;
    bool journaled = false; // before-image journaled, journal not yet flushed
    bool listed = false;    // in its pool's list of buffers made dirty
    uint8_t pool = 0;       // which pool of the cache it belongs to
    int prev = 0;           // ring links (buffer numbers within the pool)
    int next = 0;

    uint16_t Count() const { return DecodeFixed16(bytes); }
    void SetCount(uint16_t m) { EncodeFixed16(bytes, m); }
    int32_t P0() const { return DecodeSigned32(bytes + 2); }
    void SetP0(int32_t page0) { EncodeFixed32(bytes + 2, static_cast<uint32_t>(page0)); }

    // Items are numbered from 1.
    uint8_t* Item(int i) { return bytes + kPageHeadSize + (i - 1) * stride; }
    const uint8_t* Item(int i) const { return bytes + kPageHeadSize + (i - 1) * stride; }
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
