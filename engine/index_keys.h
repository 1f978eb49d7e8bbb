// The public calls on the indexes of a fileblock. An index is numbered from 1
// to the fileblock's number of keys. A key is a byte string of at most 40
// bytes (longer ones are cut to 40); a reference is the number of the record
// the key stands for. Every call reports through the engine status; the key
// and reference results of a failed call are not defined.
//
// Each index has a cursor: every search leaves it at the item found, or after
// a failed search at the greatest smaller item; NextKey and PrevKey move it.
// When the cursor is lost (its index was changed since), NextKey and PrevKey
// first find their place again from the key and reference passed in, which
// are the ones they returned last.
#pragma once

#include <cstdint>
#include <string>

struct Fileblock;

// A key longer than the index's key length gives 10125; an equal item (equal
// key, and equal reference when duplicates are allowed) gives 10230.
void AddKey(Fileblock* fb, int index, int32_t reference, const std::string& key);
// Removes the item with this key (and this reference when duplicates are
// allowed); none gives 10220.
void DeleteKey(Fileblock* fb, int index, int32_t reference, const std::string& key);

// The reference of the key; with duplicates, of the equal key with the
// smallest reference. None gives 10200.
void FindKey(Fileblock* fb, int index, int32_t& reference, const std::string& key);
// The first item whose key is greater than or equal to `key`; none gives 10210.
void SearchKey(Fileblock* fb, int index, int32_t& reference, std::string& key);
// The item with this key and reference; when it is absent, with direction
// > 0 the next greater item (none: 10250), < 0 the next smaller one (none:
// 10260), 0 gives 10270.
void FindKeyAndRef(Fileblock* fb, int index, int32_t& reference, std::string& key, int direction);
// After the last item 10250 and no position, so that the next call returns
// the first item; PrevKey likewise gives 10260 and then the last item.
void NextKey(Fileblock* fb, int index, int32_t& reference, std::string& key);
void PrevKey(Fileblock* fb, int index, int32_t& reference, std::string& key);
// The item after the one with this key (and reference, where duplicates are
// allowed), as NextKey returned it last: the cursor steps on when it still
// rests there, else it finds its place again from them first, even where
// NextKey could not. For a walk along an index whose visits may search the
// same index between two steps. None after it gives 10250.
void NextKeyAfter(Fileblock* fb, int index, int32_t& reference, std::string& key);

int32_t KeysInIndex(Fileblock* fb, int index);
