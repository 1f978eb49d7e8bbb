// The B-tree of one index: order 31, at most 62 items a page (the items per
// page of the index header), every page but the root at least half full, all
// leaves at one depth, at most kMaxHeight levels. The root of an empty index
// is page 0. Insertion balances a full page into a neighbour before it splits
// it; deletion borrows from a neighbour before it merges with it.
//
// These run inside the public key calls (index_keys.h) and report through
// the engine status.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Fileblock;

// Adds the item; an equal item already present gives 10230.
bool InsertKey(Fileblock& fb, int index, int32_t reference, std::string_view key);
// Removes the equal item; none gives 10220.
bool RemoveKey(Fileblock& fb, int index, int32_t reference, std::string_view key);

// The cursor of an index: the path to the item last found or returned, or no
// position (depth 0: before the first or after the last item).
enum class Lookup { Found, Absent, Failed };

// Positions the cursor at the equal item, or when there is none at the
// greatest smaller item (no position when there is none).
Lookup SearchWithCursor(Fileblock& fb, int index, std::string_view key, int32_t reference);
// Moves to the next or previous item; Absent at the end, leaving no position.
// From no position they go to the first or the last item.
Lookup StepNext(Fileblock& fb, int index);
Lookup StepPrev(Fileblock& fb, int index);
// The item at the cursor. The view stays valid until the next page is fetched.
bool CursorItem(Fileblock& fb, int index, int32_t& reference, std::string_view& key);
