// The identifier map keeps every place it was given, whether its room was
// reserved ahead or grown as identifiers came.
#include "reports/identifier_index.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(IdentifierIndex, KeepsEveryPlaceWhateverRoomWasReserved)
{
    for (const size_t reserved : {size_t{0}, size_t{10}, size_t{5000}}) {
        SCOPED_TRACE(reserved);
        IdentifierIndex index;
        index.Reserve(reserved);
        // Far more than the room reserved, and spread so that probes collide.
        constexpr int32_t kCount = 3000;
        const auto identifier = [](int32_t i) { return 1 + i * 4096 + i % 7; };
        for (int32_t i = 0; i < kCount; ++i) {
            bool added = false;
            EXPECT_EQ(index.FindOrAdd(identifier(i), static_cast<uint32_t>(i), added), static_cast<uint32_t>(i));
            EXPECT_TRUE(added);
        }
        index.Reserve(1); // too late: changes nothing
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
