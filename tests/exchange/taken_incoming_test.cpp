#include "exchange/import/taken_incoming.h"

#include <gtest/gtest.h>

#include <string>

namespace {

FingerprintedText Text(std::string value)
{
    FingerprintedText text;
    text.Set(std::move(value));
    return text;
}

TEST(TakenIncomingTest, HoldsWhatEachAnimalTookUntilItIsDropped)
{
    TakenIncoming taken;
    const FingerprintedText a = Text("litter A");
    const FingerprintedText b = Text("litter B");
    taken.Keep(7, a);
    taken.Keep(7, b);
    taken.Keep(9, a);
    taken.Keep(0, a); // no animal: nothing kept

    EXPECT_TRUE(taken.Holds(7, a));
    EXPECT_TRUE(taken.Holds(7, b));
    EXPECT_TRUE(taken.Holds(9, a));
    EXPECT_FALSE(taken.Holds(9, b));
    EXPECT_FALSE(taken.Holds(0, a));
    EXPECT_FALSE(taken.Holds(8, a));

    taken.Drop(7);
    EXPECT_FALSE(taken.Holds(7, a));
    EXPECT_FALSE(taken.Holds(7, b));
    EXPECT_TRUE(taken.Holds(9, a));

    taken.Keep(7, b);
    EXPECT_TRUE(taken.Holds(7, b));
    EXPECT_FALSE(taken.Holds(7, a));

    taken.Clear();
    EXPECT_FALSE(taken.Holds(9, a));
}

// The fingerprint only spares reading the text: a text that shares it but
// differs is not held.
TEST(TakenIncomingTest, ASharedFingerprintWithAnotherTextIsNotHeld)
{
    TakenIncoming taken;
    FingerprintedText kept = Text("sire, 1998");
    taken.Keep(3, kept);
    FingerprintedText other = Text("sire, 1999");
    other.fingerprint = kept.fingerprint;
    EXPECT_FALSE(taken.Holds(3, other));
    FingerprintedText longer = Text("sire, 1998 ");
    longer.fingerprint = kept.fingerprint;
    EXPECT_FALSE(taken.Holds(3, longer));
}

// Many animals, texts larger than a chunk, and drops enough to give their
// room back: what was kept and not dropped is still held, nothing else is.
TEST(TakenIncomingTest, GrowingAndGivingRoomBackKeepsTheLiveTexts)
{
    TakenIncoming taken;
    const FingerprintedText huge = Text(std::string(3u << 20, 'h'));
    constexpr int kAnimals = 12000;
    for (int32_t id = 1; id <= kAnimals; ++id) {
        taken.Keep(id, Text("data of " + std::to_string(id)));
        if (id % 1000 == 0)
            taken.Keep(id, huge);
        if (id % 4 != 0) // three of four change afterwards
            taken.Drop(id);
    }
    for (int32_t id = 1; id <= kAnimals; ++id) {
        const bool live = id % 4 == 0;
        ASSERT_EQ(taken.Holds(id, Text("data of " + std::to_string(id))), live) << id;
        ASSERT_EQ(taken.Holds(id, huge), live && id % 1000 == 0) << id;
        ASSERT_FALSE(taken.Holds(id, Text("data of " + std::to_string(id + 1)))) << id;
    }
}

} // namespace
