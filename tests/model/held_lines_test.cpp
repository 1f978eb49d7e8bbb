// Lines held under their places come back place by place, whatever the order
// they were made in and however the blocks that hold them filled.
#include "model/held_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Written = std::vector<std::pair<int, std::string>>;

Written WriteOut(HeldLines& held)
{
    Written written;
    held.WriteOut([&](uint8_t tag, std::string_view line) { written.emplace_back(tag, std::string(line)); });
    return written;
}

TEST(HeldLines, ComeBackInPlaceOrderWithTheirTags)
{
    HeldLines held;
    held.Begin(2);
    held.Add(1, "c1");
    held.Add(7, "");
    held.Begin(0);
    held.Add(1, "a1");
    held.Begin(4); // a place that got no line
    held.Begin(1);
    held.Add(3, "b1");
    EXPECT_EQ(WriteOut(held), (Written{{1, "a1"}, {3, "b1"}, {1, "c1"}, {7, ""}}));
    EXPECT_TRUE(WriteOut(held).empty()) << "written out once";
}

// Lines of a megabyte and more: a place's lines go on in the next block, and a
// line longer than a block takes one of its own.
TEST(HeldLines, APlacesLinesMayFillSeveralBlocks)
{
    const std::string half(600 * 1024, 'h');
    const std::string whole(3 * 1024 * 1024, 'w');
    HeldLines held;
    held.Begin(1);
    held.Add(0, half);
    held.Add(1, half);
    held.Add(2, whole);
    held.Add(3, "end");
    held.Begin(0);
    held.Add(4, half);
    EXPECT_EQ(WriteOut(held), (Written{{4, half}, {0, half}, {1, half}, {2, whole}, {3, "end"}}));

    held.Begin(0);
    held.Add(5, "after");
    held.Clear();
    EXPECT_TRUE(WriteOut(held).empty()) << "cleared";
}

} // namespace
