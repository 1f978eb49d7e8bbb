// A debug check of one index's invariants, run by the tests after scripted
// operations: keys in order, every page but the root at least half full and
// none over full, all leaves at one depth of at most kMaxHeight levels, the
// key count of the header, key bytes after each key's length zero, and a
// free chain that holds exactly the pages the tree does not use.
#pragma once

#include <string>

struct Fileblock;

// Empty when the index is sound, else a description of the first fault found.
std::string CheckIndexInvariants(Fileblock& fb, int index);
