/*
 * Checks a window of fixed size that slides over a sequence of entries and keeps one line of its
 * page selected. A NumberedSequence supplies the entries and counts the requests for them, so the
 * tests can look both at what is on the page and at what it cost to get there. Each test fills the
 * first page and then runs steps, which are stored calls on a window, before it looks at the
 * result.
 */
#include "app/record_editor/sliding_window.h"
#include "tests/app/record_editor/numbered_sequence.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The identifiers on the page, first to last.
std::vector<int> PageOf(const SlidingWindow& window)
{
    std::vector<int> page;
    for (const BrowseEntry& line : window.Lines())
        page.push_back(line.identifier);
    return page;
}

// Both ends are included: Range(7, 11) gives the five entries of a page.
std::vector<int> Range(int first, int last)
{
    std::vector<int> range;
    for (int n = first; n <= last; ++n)
        range.push_back(n);
    return range;
}

using Step = std::function<void(SlidingWindow&)>;

// The line number is captured by value, so the step can be kept and run long after this call.
Step SelectLine(int line)
{
    return [line](SlidingWindow& window) { window.Select(line); };
}
// The last line is worked out when the step runs, so it also fits a page that is not full. On an
// empty page it would select -1.
const Step kLast = [](SlidingWindow& window) { window.Select(static_cast<int>(window.Lines().size()) - 1); };
const Step kPageDown = [](SlidingWindow& window) { window.PageDown(); };
const Step kPageUp = [](SlidingWindow& window) { window.PageUp(); };
const Step kDown = [](SlidingWindow& window) { window.LineDown(); };
const Step kUp = [](SlidingWindow& window) { window.LineUp(); };

TEST(SlidingWindow, PageOfFiveOverNumberedEntries)
{
    // The start may lie past the end, selected is a position on the page counted from 0, and pages
    // is true when the sequence has more entries than one page holds.
    struct Case {
        const char* name;
        int count;
        int start;
        std::vector<Step> steps;
        std::vector<int> page;
        int selected;
        bool pages;
    };
    // Sliding by a page keeps one old line in view: with 1 to 5 shown and the last line selected,
    // Page Down gives 5 to 9. Near the end it slides less, so 14 to 18 becomes 16 to 20 and the
    // page stays full. From any other line it just moves the selection to the last one.
    const std::vector<Case> cases = {
        {"opens at the start", 20, 7, {}, Range(7, 11), 0, true},
        {"a start after the last entry opens on the last page", 20, 99, {}, Range(16, 20), 0, true},
        {"a start near the end fills the page backwards", 20, 18, {}, Range(16, 20), 0, true},
        {"three entries show all three", 3, 1, {}, Range(1, 3), 0, false},
        {"three entries from after the last", 3, 9, {}, Range(1, 3), 0, false},
        {"exactly a page needs no page buttons", 5, 1, {}, Range(1, 5), 0, false},
        {"Page Down on the last line: the old last line comes first", 20, 1, {kLast, kPageDown}, Range(5, 9), 4, true},
        {"Page Down elsewhere selects the last line", 20, 1, {SelectLine(1), kPageDown}, Range(1, 5), 4, true},
        {"Page Down at the end changes only the selection",
         20,
         16,
         {SelectLine(2), kPageDown, kPageDown},
         Range(16, 20),
         4,
         true},
        {"Page Down stops where the sequence ends", 20, 14, {kLast, kPageDown}, Range(16, 20), 4, true},
        {"Page Up on the first line: the old first line comes last", 20, 10, {kPageUp}, Range(6, 10), 0, true},
        {"Page Up elsewhere selects the first line", 20, 10, {SelectLine(3), kPageUp}, Range(10, 14), 0, true},
        {"Page Up at the start changes only the selection",
         20,
         1,
         {SelectLine(3), kPageUp, kPageUp},
         Range(1, 5),
         0,
         true},
        {"Down on the last line fetches the next entry and selects it", 20, 1, {kLast, kDown}, Range(2, 6), 4, true},
        {"Down inside the page only moves the selection", 20, 1, {kDown, kDown}, Range(1, 5), 2, true},
        {"Down on the last line of the last page stays there", 20, 99, {kLast, kDown}, Range(16, 20), 4, true},
        {"Up on the first line fetches the entry before and selects it", 20, 10, {kUp}, Range(9, 13), 0, true},
        {"Up on the first line of the first page stays there", 20, 1, {kUp}, Range(1, 5), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NumberedSequence sequence(c.count);
        SlidingWindow window(sequence, 5);
        window.FillFirstPage(NumberedSequence::At(c.start));
        for (const Step& step : c.steps)
            step(window);
        EXPECT_EQ(PageOf(window), c.page);
        EXPECT_EQ(window.Selected(), c.selected);
        EXPECT_EQ(window.Pages(), c.pages);
    }
}

TEST(SlidingWindow, ASingleLinePageSlidesByOneWithTheSelectionOnIt)
{
    NumberedSequence sequence(3);
    SlidingWindow window(sequence, 1);
    window.FillFirstPage(NumberedSequence::At(1));
    window.LineDown();
    EXPECT_EQ(PageOf(window), std::vector<int>{2});
    // Three steps from entry 2 have only entry 3 left to reach, so the others must leave the page
    // as it is.
    window.PageDown();
    window.LineDown();
    window.LineDown();
    EXPECT_EQ(PageOf(window), std::vector<int>{3});
    window.LineUp();
    EXPECT_EQ(PageOf(window), std::vector<int>{2});
    EXPECT_EQ(window.Selected(), 0);
}

TEST(SlidingWindow, AnEmptySequenceGivesAnEmptyPageThatIgnoresEveryStep)
{
    NumberedSequence sequence(0);
    SlidingWindow window(sequence, 5);
    window.FillFirstPage(NumberedSequence::At(1));
    for (const Step& step : {kPageDown, kPageUp, kDown, kUp, SelectLine(0)})
        step(window);
    EXPECT_TRUE(window.Lines().empty());
    // Without entries there is no selection, even after Select(0): the position is -1 and the
    // entry a null pointer, which a caller has to check for.
    EXPECT_EQ(window.Selected(), -1);
    EXPECT_EQ(window.SelectedEntry(), nullptr);
    EXPECT_FALSE(window.Pages());
}

// Opening asks for about two pages at most, and every step for one
// neighbour per line it moves, however long the sequence is.
TEST(SlidingWindow, NeverLoadsTheWholeSequence)
{
    constexpr int kPage = 5;
    // The same limits apply to 20 entries and to a million, so a cost that grows with the length
    // fails.
    for (const int count : {20, 1'000'000}) {
        for (const int start : {1, count / 2, count - 2, count + 7}) {
            SCOPED_TRACE("count " + std::to_string(count) + ", start " + std::to_string(start));
            NumberedSequence sequence(count);
            SlidingWindow window(sequence, kPage);
            window.FillFirstPage(NumberedSequence::At(start));
            EXPECT_LE(sequence.Requests(), 2 * kPage + 1);
            ASSERT_EQ(static_cast<int>(window.Lines().size()), kPage);

            const auto requestsOf = [&](const Step& step) {
                const int before = sequence.Requests();
                step(window);
                return sequence.Requests() - before;
            };
            kLast(window);
            EXPECT_LE(requestsOf(kDown), 1);
            // The old last line stays on the page, so a page of five needs at most four new
            // entries.
            EXPECT_LE(requestsOf(kPageDown), kPage - 1);
            // Up and Page Up slide the page just from its first line, so the selection goes there
            // before they are measured.
            SelectLine(0)(window);
            EXPECT_LE(requestsOf(kUp), 1);
            EXPECT_LE(requestsOf(kPageUp), kPage - 1);
            EXPECT_EQ(requestsOf(SelectLine(2)), 0);
        }
    }
}

} // namespace
