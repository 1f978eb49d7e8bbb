// One page of a browsed sequence, and the selected line on it. The page
// slides over the sequence one neighbour at a time, so paging and scrolling
// cost the same however long the sequence is.
//
// The selected line follows its entry when the page slides (a line fetched
// at one end pushes the others along), the way a list box keeps its
// selection when a line is deleted or inserted above it.
#pragma once

#include "app/record_editor/browse_sequence.h"

#include <deque>

class SlidingWindow {
public:
    // `pageSize` lines fit the list (at least one is shown). The sequence is
    // counted here, once.
    SlidingWindow(BrowseSequence& sequence, int pageSize);

    int Count() const { return count_; }
    // The lines a full page holds: the page size, or the count when smaller.
    int Entries() const { return entries_; }
    // The page buttons are wanted: the sequence is longer than a page.
    bool Pages() const { return pageSize_ < count_; }

    // The first entry at or after `start`, or when the sequence ends first the
    // one before it, then the entries after it; when the sequence ends, the
    // entries before the page instead. A start near the end therefore still
    // fills the page, ending with the last entry. Selects the first line.
    void FillFirstPage(const BrowseEntry& start);

    const std::deque<BrowseEntry>& Lines() const { return lines_; }
    // -1 when the page is empty.
    int Selected() const { return selected_; }
    const BrowseEntry* SelectedEntry() const;
    // A line outside the page is ignored.
    void Select(int line);

    // One entry on or back; false when the sequence ends there.
    bool MoveForward();
    bool MoveBackward();

    // With the last line selected the page moves on by its length less one,
    // so the old last line becomes the first; then the last line is selected.
    void PageDown();
    // The mirror of PageDown.
    void PageUp();
    // The Down key and the wheel: on the last line the page first moves on by
    // one, so the selection lands on the entry fetched; it never passes the
    // last line.
    void LineDown();
    void LineUp();

private:
    int LastLine() const { return static_cast<int>(lines_.size()) - 1; }

    BrowseSequence& sequence_;
    int pageSize_;
    int count_;
    int entries_;
    std::deque<BrowseEntry> lines_;
    int selected_ = -1;
};
