// The section cache: it holds what it kept in any order, a full cache starts
// afresh, and a section it does not hold is never found.
#include "engine/section_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr int32_t kLength = 1024;

std::vector<uint8_t> Section(int32_t number, uint8_t mark = 0)
{
    std::vector<uint8_t> bytes(kLength, mark);
    std::memcpy(bytes.data(), &number, sizeof number);
    std::memcpy(bytes.data() + kLength - sizeof number, &number, sizeof number);
    return bytes;
}

bool Holds(const SectionCache& cache, int32_t number, uint8_t mark = 0)
{
    const uint8_t* held = cache.Find(number);
    return held && std::memcmp(held, Section(number, mark).data(), kLength) == 0;
}

TEST(SectionCacheTest, HoldsWhatItKeptOutOfOrderUntilFullThenStartsAfresh)
{
    SectionCache cache;
    cache.Reset(kLength);
    // Out of file order, as a walk in name order keeps them.
    constexpr int32_t kCount = 4096;
    for (int32_t k = 0; k < kCount; ++k) {
        const int32_t number = (k * 2503) % kCount + 1;
        cache.Keep(number, Section(number).data());
    }
    for (int32_t number = 1; number <= kCount; ++number)
        ASSERT_TRUE(Holds(cache, number)) << number;
    EXPECT_EQ(cache.Find(kCount + 1), nullptr);
    EXPECT_EQ(cache.Find(kCount + 16), nullptr);

    cache.Store(77, Section(77, 0xA5).data());
    EXPECT_TRUE(Holds(cache, 77, 0xA5));

    // Record 0, the header, is never held.
    cache.Keep(0, Section(0).data());
    EXPECT_EQ(cache.Find(0), nullptr);

    // Once full, the cache starts afresh with the section that did not fit.
    int32_t number = kCount;
    while (Holds(cache, 1)) {
        ++number;
        ASSERT_LT(number, 1 << 20) << "the cache never filled";
        cache.Keep(number, Section(number).data());
    }
    EXPECT_TRUE(Holds(cache, number));
    EXPECT_EQ(cache.Find(number - 1), nullptr);

    cache.Drop();
    EXPECT_EQ(cache.Find(number), nullptr);
}

} // namespace
