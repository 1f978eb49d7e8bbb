// On random pedigrees the calculation by counts gives the literal walk's
// number: the coefficient, every ancestor's share and the contributions.
#include "reports/inbreeding_calculation.h"
#include "tests/reports/literal_inbreeding/literal_inbreeding.h"
#include "tests/reports/memory_pedigree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

using namespace reports_test;

namespace {

// A small closed breed, so that ancestors repeat: parents come from the
// dozen animals before, and links may be unknown, dangle, point to a
// deleted animal or be the only one recorded.
struct RandomPedigree {
    MemoryPedigree pedigree;
    std::map<int32_t, bool> male; // every identifier met, with its sex (unknown counts as not male)
    int32_t sire = 0;
    int32_t dam = 0;
};

RandomPedigree MakePedigree(std::mt19937& random)
{
    RandomPedigree made;
    const int32_t animals = 16 + static_cast<int32_t>(random() % 40);
    const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    const auto parentOf = [&](int32_t child) -> int32_t {
        if (child <= 4 || chance(8))
            return 0;
        if (chance(3))
            return 1000 + static_cast<int32_t>(random() % 5); // dangling
        return child - 1 - static_cast<int32_t>(random() % std::min(child - 1, 12));
    };
    for (int32_t id = 1; id <= animals; ++id) {
        made.male[id] = chance(50); // the others female or of unknown sex
        if (chance(5))
            continue; // deleted: links to it dangle
        made.pedigree.Add(id, parentOf(id), parentOf(id));
    }
    for (int32_t dangling = 1000; dangling < 1005; ++dangling)
        made.male[dangling] = dangling % 2 == 0;
    made.sire = animals - static_cast<int32_t>(random() % 6);
    made.dam = animals - static_cast<int32_t>(random() % 6);
    return made;
}

InbreedingContributions ByPermID(InbreedingContributions list)
{
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.PermID < b.PermID; });
    return list;
}

} // namespace

TEST(InbreedingRandom, CountsGiveTheLiteralWalksNumbers)
{
    std::mt19937 random(20260428);
    int inbred = 0;
    for (int round = 0; round < 200; ++round) {
        RandomPedigree made = MakePedigree(random);
        const int32_t generations = 3 + static_cast<int32_t>(random() % 10);
        SCOPED_TRACE("round " + std::to_string(round) + ", N " + std::to_string(generations));

        InbreedingContributions counted;
        InbreedingContributions literal;
        const InbreedingQuery query{made.sire, made.dam, {}, generations};
        InbreedingQuery countedQuery = query;
        countedQuery.contributions = &counted;
        InbreedingQuery literalQuery = query;
        literalQuery.contributions = &literal;
        const InbreedingResult byCounts = CalcInbreeding(made.pedigree, countedQuery);
        const InbreedingResult byWalk = LiteralInbreeding(made.pedigree, literalQuery);
        ASSERT_TRUE(byCounts.Ok() && byWalk.Ok());
        EXPECT_NEAR(byCounts.value, byWalk.value, 1e-12);
        inbred += byWalk.value > 0;

        literal = ByPermID(literal);
        ASSERT_EQ(counted.size(), literal.size());
        for (size_t i = 0; i < counted.size(); ++i) {
            EXPECT_EQ(counted[i].PermID, literal[i].PermID);
            EXPECT_NEAR(counted[i].contribution, literal[i].contribution, 1e-12) << literal[i].PermID;
        }

        for (const auto& [id, male] : made.male) {
            InbreedingQuery share = query;
            share.ancestor = ShareAncestor{id, male};
            const InbreedingResult shareByCounts = CalcInbreeding(made.pedigree, share);
            const InbreedingResult shareByWalk = LiteralInbreeding(made.pedigree, share);
            ASSERT_TRUE(shareByCounts.Ok() && shareByWalk.Ok());
            EXPECT_NEAR(shareByCounts.value, shareByWalk.value, 1e-12) << "share of " << id;
        }
    }
    EXPECT_GT(inbred, 120) << "the pedigrees are inbred enough to test something";
}
