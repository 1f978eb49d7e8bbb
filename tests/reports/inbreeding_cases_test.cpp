// The coefficient on small pedigrees whose number is known, computed by the
// report core and by the literal walk alike.
#include "reports/inbreeding_calculation.h"
#include "reports/inbreeding_text.h"
#include "tests/reports/literal_inbreeding/literal_inbreeding.h"
#include "tests/reports/memory_pedigree.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace reports_test;

namespace {

struct Animal {
    int32_t id;
    int32_t sire;
    int32_t dam;
};
using Pedigree = std::vector<Animal>;

// S 1 and D 2 are founders; X 3 and Y 4 their offspring.
const Pedigree kFullSiblings = {{1, 0, 0}, {2, 0, 0}, {3, 1, 2}, {4, 1, 2}};
// The same with the founders 5 to 8 behind S and D.
const Pedigree kFullSiblingsDeeper = {{5, 0, 0}, {6, 0, 0}, {7, 0, 0}, {8, 0, 0},
                                      {1, 5, 6}, {2, 7, 8}, {3, 1, 2}, {4, 1, 2}};
// X 3 and Y 4 by the founder sire 1 out of the founder dams 2 and 5.
const Pedigree kHalfSiblings = {{1, 0, 0}, {2, 0, 0}, {5, 0, 0}, {3, 1, 2}, {4, 1, 5}};
// The founder 1 is the sire's sire's sire of both X 4 and Y 7.
const Pedigree kSharedAtDepthThree = {{1, 0, 0}, {2, 1, 0}, {3, 2, 0}, {4, 3, 0}, {5, 1, 0}, {6, 5, 0}, {7, 6, 0}};
// X 14 and Y 15 by sire 11, whose sire 9 and dam 10 are each the offspring
// of full siblings of founders (1 and 2; 3 and 4), and unrelated.
const Pedigree kInbredSire = {{1, 0, 0},   {2, 0, 0},  {3, 0, 0},  {4, 0, 0},    {5, 1, 2},
                              {6, 1, 2},   {7, 3, 4},  {8, 3, 4},  {9, 5, 6},    {10, 7, 8},
                              {11, 9, 10}, {12, 0, 0}, {13, 0, 0}, {14, 11, 12}, {15, 11, 13}};
// X 5 and Y 6 by sire 2, who has only a recorded sire, the founder 1.
const Pedigree kSireWithOnlyASire = {{1, 0, 0}, {2, 1, 0}, {3, 0, 0}, {4, 0, 0}, {5, 2, 3}, {6, 2, 4}};
// X 3 and Y 4 by the same sire 999, who is not stored, out of the founder 2.
const Pedigree kDanglingSire = {{2, 0, 0}, {3, 999, 2}, {4, 999, 2}};

struct Case {
    const char* name;
    const Pedigree* pedigree;
    int32_t sire;
    int32_t dam;
    int32_t generations;
    double coefficient;
    std::optional<ShareAncestor> ancestor = {};
};

MemoryPedigree Build(const Pedigree& animals)
{
    MemoryPedigree pedigree;
    for (const Animal& a : animals)
        pedigree.Add(a.id, a.sire, a.dam);
    return pedigree;
}

InbreedingQuery QueryOf(const Case& c)
{
    return {c.sire, c.dam, c.ancestor, c.generations};
}

} // namespace

TEST(InbreedingCases, GiveTheKnownNumbers)
{
    const Case cases[] = {
        {"only a sire", &kFullSiblings, 3, 0, 12, 0},
        {"only a dam", &kFullSiblings, 0, 4, 12, 0},
        {"share with only a sire", &kFullSiblings, 3, 0, 12, 0, ShareAncestor{1, true}},
        {"full siblings", &kFullSiblings, 3, 4, 4, 0.25},
        {"full siblings, N 12", &kFullSiblings, 3, 4, 12, 0.25},
        {"full siblings, N 3", &kFullSiblings, 3, 4, 3, 0.125},
        {"founders behind them", &kFullSiblingsDeeper, 3, 4, 5, 0.25},
        {"founders behind them, N 9", &kFullSiblingsDeeper, 3, 4, 9, 0.25},
        {"founders behind them, N 4", &kFullSiblingsDeeper, 3, 4, 4, 0.1875},
        {"share of the shared grandsire", &kFullSiblingsDeeper, 3, 4, 5, 0.0625, ShareAncestor{1, true}},
        {"half siblings", &kHalfSiblings, 3, 4, 4, 0.125},
        {"half siblings, N 3", &kHalfSiblings, 3, 4, 3, 0.0625},
        {"shared only at generation N", &kSharedAtDepthThree, 4, 7, 4, 0},
        {"shared at generation N-1, never examined", &kSharedAtDepthThree, 4, 7, 5, 1.0 / 256},
        {"shared at generation N-2, a founder", &kSharedAtDepthThree, 4, 7, 6, 1.0 / 128},
        {"share of a male", &kFullSiblings, 3, 4, 12, 0.125, ShareAncestor{1, true}},
        {"share of a female", &kFullSiblings, 3, 4, 12, 0.125, ShareAncestor{2, false}},
        {"share of a sire of unknown sex, from the dam tables", &kFullSiblings, 3, 4, 12, 0, ShareAncestor{1, false}},
        {"share of an animal not in the pedigree", &kFullSiblings, 3, 4, 12, 0, ShareAncestor{77, true}},
        {"dangling sire of the subject", &kFullSiblings, 999, 4, 12, 0},
        {"dangling shared sire", &kDanglingSire, 3, 4, 4, 0.1875},
        {"subject with the typed sire -2", &kFullSiblings, -2, 4, 12, 0},
        {"subject with the typed dam -3", &kFullSiblings, 3, -3, 12, 0},
        // Where this number is not Wright's (0.125 for both).
        {"half siblings on an inbred sire", &kInbredSire, 14, 15, 7, 0.140625},
        {"half siblings on an inbred sire, N 12", &kInbredSire, 14, 15, 12, 0.140625},
        {"half siblings on a sire with only a sire", &kSireWithOnlyASire, 5, 6, 5, 0.09375},
        {"half siblings on a sire with only a sire, N 20", &kSireWithOnlyASire, 5, 6, 20, 0.09375},
    };
    for (const Case& c : cases) {
        MemoryPedigree pedigree = Build(*c.pedigree);
        const InbreedingResult counted = CalcInbreeding(pedigree, QueryOf(c));
        const InbreedingResult literal = LiteralInbreeding(pedigree, QueryOf(c));
        ASSERT_TRUE(counted.Ok()) << c.name;
        ASSERT_TRUE(literal.Ok()) << c.name;
        EXPECT_DOUBLE_EQ(counted.value, c.coefficient) << c.name;
        EXPECT_DOUBLE_EQ(literal.value, c.coefficient) << c.name << " (literal walk)";
    }
}

TEST(InbreedingCases, ContributionsNameEachCommonAncestorOnce)
{
    MemoryPedigree pedigree = Build(kFullSiblingsDeeper);
    InbreedingContributions contributions;
    const InbreedingResult result = CalcInbreeding(pedigree, {3, 4, {}, 5, &contributions});
    ASSERT_TRUE(result.Ok());
    const std::vector<std::pair<int32_t, double>> expected = {{1, 0.0625},  {2, 0.0625},  {5, 0.03125},
                                                              {6, 0.03125}, {7, 0.03125}, {8, 0.03125}};
    ASSERT_EQ(contributions.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(contributions[i].PermID, expected[i].first);
        EXPECT_DOUBLE_EQ(contributions[i].contribution, expected[i].second) << expected[i].first;
    }
}

TEST(InbreedingCases, EachDistinctAncestorIsReadOncePerCalculation)
{
    MemoryPedigree pedigree = Build(kInbredSire);
    ASSERT_TRUE(CalcInbreeding(pedigree, {14, 15, {}, 12}).Ok());
    EXPECT_EQ(pedigree.walks, 1);
    EXPECT_EQ(pedigree.reads.size(), 15u);
    for (const auto& [identifier, reads] : pedigree.reads)
        EXPECT_EQ(reads, 1) << identifier;
}

// An animal that is its own grandsire: the walk by occurrences doubles with
// every generation, the walk by counts does not.
TEST(InbreedingCases, ALoopGivesTheLiteralNumberAndEndsAtOnceAtThirtyGenerations)
{
    MemoryPedigree pedigree;
    pedigree.Add(1, 2, 3);
    pedigree.Add(2, 1, 3);
    pedigree.Add(3, 0, 0);
    pedigree.Add(4, 1, 3);
    for (int32_t generations = 3; generations <= 14; ++generations) {
        const InbreedingQuery query{1, 4, {}, generations};
        const InbreedingResult counted = CalcInbreeding(pedigree, query);
        const InbreedingResult literal = LiteralInbreeding(pedigree, query);
        ASSERT_TRUE(counted.Ok() && literal.Ok());
        EXPECT_NEAR(counted.value, literal.value, 1e-12) << generations;
    }
    pedigree.reads.clear();
    const InbreedingResult deepest = CalcInbreeding(pedigree, {1, 4, {}, 30});
    ASSERT_TRUE(deepest.Ok());
    EXPECT_GT(deepest.value, 0);
    EXPECT_EQ(pedigree.reads.size(), 4u);
    EXPECT_EQ(CalcInbreeding(pedigree, {1, 4, {}, 200}).value, deepest.value) << "N above 30 counts as 30";
}

TEST(InbreedingText, ShowsAPercentageWithFourDecimals)
{
    EXPECT_EQ(InbreedingPercentText(0.25), "25.0000%");
    EXPECT_EQ(InbreedingPercentText(1.0 / 128), "0.7813%");
    EXPECT_EQ(InbreedingPercentText(0.03125), "3.1250%");
    EXPECT_EQ(InbreedingPercentText(1), "100.0000%");
    EXPECT_EQ(InbreedingPercentText(0), "0.0000%");
    EXPECT_EQ(GenerationCoiText(12, 0.03125), "12 Generation COI: 3.1250%");
}
