// What a calculation reports besides its number: the meter's steps, Cancel,
// a failed read, and parent links kept for a report's run.
#include "reports/inbreeding_calculation.h"
#include "reports/remembered_parents.h"
#include "tests/reports/literal_inbreeding/literal_inbreeding.h"
#include "tests/reports/memory_pedigree.h"

#include <gtest/gtest.h>

#include <random>

using namespace reports_test;

namespace {

// Checks what a calculation does apart from its number: how far it moves the progress meter, how
// it ends on Cancel or a failed read, and how often it reads an animal. Layered builds a pedigree
// with no gaps above the founders, and CompleteSteps gives the meter total expected for a number
// of generations. CountingProgress records steps and calls and can cancel at a chosen call. The
// last test wraps the pedigree in RememberedParents to show which reads and walks a second
// calculation saves.
constexpr int32_t kLayers = 12;
constexpr int32_t kPerLayer = 6;

// Layer 0 are founders; each animal of a later layer has a sire and a dam
// from the layer before (identifiers: layer * 100 + n, sires n < 3). The
// subject is by 1200 out of 1203, so every animal it reaches loads and has
// both parents or none.
MemoryPedigree Layered(uint32_t seed)
{
    std::mt19937 random(seed);
    MemoryPedigree pedigree;
    for (int32_t layer = 0; layer <= kLayers; ++layer) {
        for (int32_t n = 0; n < kPerLayer; ++n) {
            // The added 100 makes the founders 100 to 105, so no animal gets 0, which stands for
            // an unknown parent.
            const int32_t id = layer * 100 + n + 100;
            if (layer == 0)
                pedigree.Add(id);
            else
                pedigree.Add(id, (layer - 1) * 100 + 100 + static_cast<int32_t>(random() % 3),
                             (layer - 1) * 100 + 103 + static_cast<int32_t>(random() % 3));
        }
    }
    return pedigree;
}

// With 12 layers the subject's parents are 1300 and 1303, a sire and a dam of the last layer.
constexpr int32_t kSire = kLayers * 100 + 100;
constexpr int32_t kDam = kLayers * 100 + 103;

int64_t CompleteSteps(int32_t generations)
{
    // The first part is 2 + 4 + 8 and so on, the places in each generation on both sides: 6 for N
    // = 4. The second part is the summing: for N = 9 the total is 254 + 256 = 510.
    return (int64_t{1} << (generations - 1)) - 2 + 256 * InbreedingBucketSteps(generations);
}

} // namespace

TEST(InbreedingProgress, FillsTheMeterAsTheLiteralWalkOnAFullAncestry)
{
    // An animal at depth d is first read at N = d + 3, so N = 13 reaches depth 10 and the 12
    // layers behind the parents are enough.
    for (int32_t generations = 3; generations <= 13; ++generations) {
        MemoryPedigree pedigree = Layered(static_cast<uint32_t>(generations));
        CountingProgress counted;
        CountingProgress literal;
        ASSERT_TRUE(CalcInbreeding(pedigree, {kSire, kDam, {}, generations, nullptr, &counted}).Ok());
        ASSERT_TRUE(LiteralInbreeding(pedigree, {kSire, kDam, {}, generations, nullptr, &literal}).Ok());
        EXPECT_EQ(counted.steps, CompleteSteps(generations)) << generations;
        EXPECT_EQ(literal.steps, counted.steps) << generations;
        // One call at least for each level on each side, so a large level cannot pass without a
        // chance to cancel.
        EXPECT_GE(counted.calls, 2 * (generations - 2)) << "Cancel is seen at every level";
    }
    EXPECT_EQ(InbreedingBucketSteps(8), 0) << "below N = 9 the summing never advances";
    EXPECT_EQ(InbreedingBucketSteps(9), 1);
    EXPECT_EQ(CompleteSteps(30), (int64_t{1} << 30) - 2) << "fits 32 bits";
}

TEST(InbreedingProgress, FillsTheMeterAlsoWhenAncestorsAreMissing)
{
    MemoryPedigree pedigree;
    pedigree.Add(1, 0, 0);
    pedigree.Add(2, 1, 99); // a dangling dam
    pedigree.Add(3, 1, 0);  // only a sire
    CountingProgress progress;
    ASSERT_TRUE(CalcInbreeding(pedigree, {2, 3, {}, 10, nullptr, &progress}).Ok());
    // The total is that of a full ancestry: the places behind a missing parent are stepped too, so
    // the meter still reaches its end.
    EXPECT_EQ(progress.steps, CompleteSteps(10));

    CountingProgress share;
    ASSERT_TRUE(CalcInbreeding(pedigree, {2, 3, ShareAncestor{1, true}, 10, nullptr, &share}).Ok());
    // For N = 10 this is the first part of CompleteSteps alone, 510.
    EXPECT_EQ(share.steps, (1 << 9) - 2) << "a single ancestor's share makes no summing steps";
}

TEST(InbreedingOutcomes, CancelAtAnyStepGivesNoNumber)
{
    MemoryPedigree pedigree = Layered(7);
    CountingProgress full;
    ASSERT_TRUE(CalcInbreeding(pedigree, {kSire, kDam, {}, 12, nullptr, &full}).Ok());
    // The complete run above gives the number of calls, so Cancel is tried at each of them, the
    // last included.
    for (int64_t at = 1; at <= full.calls; ++at) {
        CountingProgress progress(at);
        InbreedingContributions contributions;
        const InbreedingResult result = CalcInbreeding(pedigree, {kSire, kDam, {}, 12, &contributions, &progress});
        EXPECT_EQ(result.status, InbreedingStatus::Cancelled) << at;
        // Contributions gathered before the Cancel must not reach the caller as a partial list.
        EXPECT_TRUE(contributions.empty()) << at;
        EXPECT_EQ(progress.calls, at) << "nothing is stepped after Cancel";
    }
    CountingProgress literal(1);
    EXPECT_EQ(LiteralInbreeding(pedigree, {kSire, kDam, {}, 12, nullptr, &literal}).status,
              InbreedingStatus::Cancelled);
}

TEST(InbreedingOutcomes, AFailedReadGivesNoNumber)
{
    MemoryPedigree pedigree = Layered(3);
    pedigree.FailAt(500); // layer 4: depth 8 on both sides
    InbreedingContributions contributions;
    using Calculation = InbreedingResult (*)(ParentSource&, const InbreedingQuery&);
    // The lambda captures nothing and so converts to the function pointer, which lets one loop
    // test both calculations.
    const Calculation calculations[] = {
        CalcInbreeding, [](ParentSource& p, const InbreedingQuery& q) { return LiteralInbreeding(p, q); }};
    for (const Calculation calculate : calculations) {
        EXPECT_EQ(calculate(pedigree, {kSire, kDam, {}, 12, &contributions}).status, InbreedingStatus::Failed);
        EXPECT_TRUE(calculate(pedigree, {kSire, kDam, {}, 10, &contributions}).Ok())
            << "an animal at depth 8 is read only from N = 11 on";
    }

    // A source that refuses to begin the walk must give Failed, not a coefficient of 0 from an
    // empty pedigree.
    struct Refusing : MemoryPedigree {
        bool BeginWalk() override { return false; }
    } refusing;
    EXPECT_EQ(CalcInbreeding(refusing, {1, 2, {}, 12}).status, InbreedingStatus::Failed);
}

TEST(RememberedParents, ReadsEachAnimalOncePerRun)
{
    MemoryPedigree pedigree = Layered(5);
    RememberedParents run(pedigree);
    const InbreedingResult first = CalcInbreeding(run, {kSire, kDam, {}, 12});
    // A copy, taken before the second calculation, so that the comparison below shows any read
    // made since.
    const auto readsAfterFirst = pedigree.reads;
    const InbreedingResult again = CalcInbreeding(run, {kSire, kDam, {}, 12});
    ASSERT_TRUE(first.Ok() && again.Ok());
    EXPECT_EQ(again.value, first.value);
    EXPECT_EQ(pedigree.reads, readsAfterFirst);
    EXPECT_EQ(pedigree.walks, 1) << "a walk over remembered animals locks nothing";

    // Parents one layer further back, 1200 and 1203. At N = 12 the first walk went back to layer 3
    // and this one needs layer 2, so it has to begin a second walk.
    const InbreedingResult other = CalcInbreeding(run, {kSire - 100, kDam - 100, {}, 12});
    EXPECT_TRUE(other.Ok());
    EXPECT_EQ(pedigree.walks, 2);

    pedigree.FailAt(kDam);
    // A new wrapper is needed, because run already remembers the dam and would not read her again.
    RememberedParents failing(pedigree);
    EXPECT_EQ(CalcInbreeding(failing, {kSire, kDam, {}, 12}).status, InbreedingStatus::Failed);
    // No animal has the identifier 0, so this ends the failing. The same wrapper must now read the
    // dam anew.
    pedigree.FailAt(0);
    EXPECT_TRUE(CalcInbreeding(failing, {kSire, kDam, {}, 12}).Ok()) << "a failure is not remembered";
}
