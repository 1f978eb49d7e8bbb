// Working with the items of one unpacked index page (layout in
// page_buffer.h): the key order, the binary search and moving items.
//
// Keys compare byte by byte as unsigned values over the shorter length; when
// that part is equal the shorter key is smaller. In an index that allows
// duplicate keys, equal keys are ordered by reference.
#pragma once

#include "engine/page_buffer.h"

#include <array>
#include <cstdint>
#include <string_view>

using ItemBytes = std::array<uint8_t, kItemStride>;

// The longest key an index can hold; longer keys are cut to it.
std::string_view CutKey(std::string_view key);

// <0, 0 or >0 as (key, reference) sorts before, with or after item i.
int CompareWithItem(std::string_view key, int32_t reference, bool duplicates, const PageBuffer& page, int i);

// Item with a zero-filled key field and child 0; a page takes its stride's
// worth of it.
ItemBytes MakeItem(int32_t reference, std::string_view key);
int32_t ItemChild(const uint8_t* item);
void SetItemChild(uint8_t* item, int32_t child);

struct PageSearch {
    bool found = false;
    int item = 0; // found: the equal item; else r: the last item before the key (0 = none)
};

// Where a page's keys lie, as far as the pages above it tell: between the
// leading words (the first eight bytes, as a big-endian number) of the items
// on either side of the page in its parent. The root knows neither end.
struct KeySpan {
    uint64_t low = 0;
    uint64_t high = 0;
    bool lowKnown = false;
    bool highKnown = false;
};

// The binary search of the page: when the key is absent the search goes on
// in the child of item `item` (p0 for 0). Given the page's span, it looks
// first where the span puts the key, and leaves there the span of that
// child: a descent from the root passes it down.
PageSearch SearchPage(const PageBuffer& page, std::string_view key, int32_t reference, bool duplicates,
                      KeySpan* span = nullptr);

// The page right of item i; p0 for i = 0.
int32_t ChildOf(const PageBuffer& page, int i);

// Puts the item at position `at`, moving the items from there up by one.
void InsertItemAt(PageBuffer& page, int at, const uint8_t* item);
void RemoveItemAt(PageBuffer& page, int at);
