// Rooms of zero bytes: every byte asked for is there, zero and writable,
// whatever the size (the large ones are cut from a longer mapping), and a
// room handed on leaves the one it came from empty.
#include "engine/zeroed_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

TEST(ZeroedBytesTest, EveryByteAskedForIsZeroAndWritable)
{
    for (const auto& [count, size] : std::initializer_list<std::pair<size_t, size_t>>{
             {1, 1}, {3, 4096}, {1, kHugePage - 1}, {1, kHugePage}, {3, kHugePage / 2 + 1}, {5, 1 << 20}}) {
        SCOPED_TRACE(testing::Message() << count << " x " << size);
        ZeroedBytes room(count, size);
        uint8_t* const bytes = room.get();
        const size_t length = count * size;
        ASSERT_TRUE(bytes);
        EXPECT_TRUE(std::all_of(bytes, bytes + length, [](uint8_t byte) { return byte == 0; }));
        std::fill(bytes, bytes + length, uint8_t{0xA5});
        EXPECT_EQ(bytes[length - 1], 0xA5);
        if (length >= kHugePage) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(bytes) % kHugePage, 0u);
        }
    }
}

TEST(ZeroedBytesTest, AMovedRoomLeavesItsSourceEmptyAndASizeTooLargeIsRefused)
{
    ZeroedBytes first(2, kHugePage);
    first.get()[0] = 7;
    ZeroedBytes second(std::move(first));
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(second.get()[0], 7);
    ZeroedBytes third(1, 4096);
    third = std::move(second);
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_EQ(third.get()[2 * kHugePage - 1], 0);
    EXPECT_THROW(ZeroedBytes(SIZE_MAX / 2, 4), std::bad_alloc);
    EXPECT_THROW(ZeroedBytes(1, SIZE_MAX - 1), std::bad_alloc) << "no room rounded up past the largest size";
}

} // namespace
