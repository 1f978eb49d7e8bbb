// The only ways in which a key change touches index pages. Every page is
// announced before its first change, and pages are taken and given back in
// one place each, so that protecting a change (keeping the pages as they
// were before it) needs nothing but these three functions.
#pragma once

#include "engine/page_buffer.h"

struct Fileblock;

// Called before each change of a page during a key change. False with the
// status set when the change must not go on.
bool BeginPageChange(Fileblock& fb, PageBuffer* buffer);

// A new page of the index, ready to be filled (its old contents are left).
PageBuffer* TakeNewPage(Fileblock& fb, int index);

// Gives a page of the index back to its free chain.
bool ReleasePage(Fileblock& fb, int index, PageBuffer* buffer);

// In save mode a key change is journaled: pages and the index header as they
// were before it. Begin before the change; End writes it through and empties
// the journal, or replays it after a failure.
enum class KeyChange { Add, Delete };
bool BeginProtectedKeyChange(Fileblock& fb, int index, KeyChange kind);
void EndProtectedKeyChange(Fileblock& fb, int index, KeyChange kind);
