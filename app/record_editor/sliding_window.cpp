/*
 * Keeps one page of a longer sequence in lines_, with the selection as an index into it.
 * FillFirstPage must run before there is anything to select; after that the window slides one
 * entry at a time, and the page and line moves build on those slides. A slide fetches the new
 * neighbour before dropping a line, so at either end of the sequence the window stays as it was.
 */
#include "app/record_editor/sliding_window.h"

#include <algorithm>

// A page size below 1 counts as 1. entries_ is the number of lines to fill: 20 lines and 3 entries
// give 3.
SlidingWindow::SlidingWindow(BrowseSequence& sequence, int pageSize)
    : sequence_(sequence), pageSize_(std::max(pageSize, 1)), count_(std::max(sequence.Count(), 0)),
      entries_(std::min(pageSize_, count_))
{
}

void SlidingWindow::FillFirstPage(const BrowseEntry& start)
{
    lines_.clear();
    // When nothing lies at or after the start, the entry before it is taken instead.
    std::optional<BrowseEntry> first = sequence_.FirstAtOrAfter(start);
    if (!first)
        first = sequence_.Before(start);
    if (first)
        lines_.push_back(*first);
    bool atEnd = false;
    // Fills downwards, then upwards once the end is reached: 4 lines from entry 9 of 10 take 9 and
    // 10, then 8 and 7 in front.
    while (!lines_.empty() && static_cast<int>(lines_.size()) < entries_) {
        if (!atEnd) {
            if (std::optional<BrowseEntry> next = sequence_.After(lines_.back())) {
                lines_.push_back(*next);
                continue;
            }
            atEnd = true;
        }
        std::optional<BrowseEntry> previous = sequence_.Before(lines_.front());
        if (!previous)
            break;
        lines_.push_front(*previous);
    }
    selected_ = lines_.empty() ? -1 : 0;
}

const BrowseEntry* SlidingWindow::SelectedEntry() const
{
    return selected_ >= 0 && selected_ <= LastLine() ? &lines_[static_cast<size_t>(selected_)] : nullptr;
}

void SlidingWindow::Select(int line)
{
    if (line >= 0 && line <= LastLine())
        selected_ = line;
}

bool SlidingWindow::MoveForward()
{
    if (lines_.empty())
        return false;
    std::optional<BrowseEntry> next = sequence_.After(lines_.back());
    if (!next)
        return false;
    lines_.pop_front();
    lines_.push_back(*next);
    // The index drops by one to stay on the same entry; if that entry slid out, the first line is
    // selected.
    selected_ = std::max(selected_ - 1, 0);
    return true;
}

bool SlidingWindow::MoveBackward()
{
    if (lines_.empty())
        return false;
    std::optional<BrowseEntry> previous = sequence_.Before(lines_.front());
    if (!previous)
        return false;
    lines_.pop_back();
    lines_.push_front(*previous);
    selected_ = std::min(selected_ + 1, LastLine());
    return true;
}

void SlidingWindow::PageDown()
{
    if (lines_.empty())
        return;
    // From another line the selection only jumps to the last one. From the last line the window
    // slides LastLine() steps: with 10 lines, 9 steps bring the old last entry to the top.
    if (selected_ == LastLine()) {
        for (int step = 0; step < LastLine() && MoveForward(); ++step) {}
    }
    selected_ = LastLine();
}

void SlidingWindow::PageUp()
{
    if (lines_.empty())
        return;
    if (selected_ == 0) {
        for (int step = 0; step < LastLine() && MoveBackward(); ++step) {}
    }
    selected_ = 0;
}

void SlidingWindow::LineDown()
{
    if (lines_.empty())
        return;
    // A successful MoveForward lowers selected_ by one and the statement after it raises it again,
    // so the selection stays on the last line.
    if (selected_ == LastLine())
        MoveForward();
    selected_ = std::min(selected_ + 1, LastLine());
}

void SlidingWindow::LineUp()
{
    if (lines_.empty())
        return;
    if (selected_ == 0)
        MoveBackward();
    selected_ = std::max(selected_ - 1, 0);
}
