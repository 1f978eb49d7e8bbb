// The identifier map keeps every place it was given, however its room grew.
#include "reports/identifier_index.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(IdentifierIndex, KeepsEveryPlaceHoweverItsRoomGrew)
{
    for (const size_t planned : {size_t{0}, size_t{10}, size_t{700}, size_t{5000}}) {
        SCOPED_TRACE(planned);
        IdentifierIndex index;
        index.PlanFor(planned);
        // More than planned, and spread so that probes collide.
        constexpr int32_t kCount = 3000;
        const auto identifier = [](int32_t i) { return 1 + i * 4096 + i % 7; };
        for (int32_t i = 0; i < kCount; ++i) {
            if (i == kCount / 2)
                index.PlanFor(1); // a plan smaller than the table changes nothing
            bool added = false;
            EXPECT_EQ(index.FindOrAdd(identifier(i), static_cast<uint32_t>(i), added), static_cast<uint32_t>(i));
            EXPECT_TRUE(added);
        }
        for (int32_t i = 0; i < kCount; ++i) {
            bool added = true;
            EXPECT_EQ(index.FindOrAdd(identifier(i), 99999, added), static_cast<uint32_t>(i));
            EXPECT_FALSE(added);
            EXPECT_EQ(index.Find(identifier(i)), static_cast<uint32_t>(i));
        }
        EXPECT_EQ(index.Find(2), IdentifierIndex::kAbsent);
        EXPECT_EQ(index.Find(0), IdentifierIndex::kAbsent);
        EXPECT_EQ(index.Find(-5), IdentifierIndex::kAbsent);
    }
}

} // namespace
