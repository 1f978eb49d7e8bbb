#include "model/identifier_marks.h"

#include <gtest/gtest.h>

#include <limits>

// Identifiers a damaged record may hold (negative, or far past any data
// set's) are marked like any other, without a bit for every one below them.
TEST(IdentifierMarks, MarkUnmarkAndAskForAnyIdentifier)
{
    IdentifierMarks marks;
    for (const int32_t identifier :
         {0, 1, 100'000, 5'000'000, -7, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
        SCOPED_TRACE(identifier);
        EXPECT_FALSE(marks.Marked(identifier));
        EXPECT_TRUE(marks.Mark(identifier));
        EXPECT_TRUE(marks.Marked(identifier));
        EXPECT_FALSE(marks.Mark(identifier)) << "marked already";
        marks.Unmark(identifier);
        EXPECT_FALSE(marks.Marked(identifier));
        EXPECT_TRUE(marks.Mark(identifier));
    }
    EXPECT_FALSE(marks.Marked(2)) << "a neighbour stays unmarked";
    marks.Unmark(3); // never marked
    EXPECT_FALSE(marks.Marked(3));
}
