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

// In save mode a key change is a step of a unit (journal_unit.h): pages and
// the index header are journaled as they were before the unit changed them.
// Begin before the change; End ends the step, which writes the unit through
// and empties the journal when it is the outermost, or replays the journal
// after a failure.
enum class KeyChange { Add, Delete };
bool BeginProtectedKeyChange(Fileblock& fb, int index, KeyChange kind);
void EndProtectedKeyChange(Fileblock& fb, int index, KeyChange kind);
