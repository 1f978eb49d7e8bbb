/*
 * Checks the plan of generations by itself, then generates whole data sets and reads them back.
 * The main test opens the written files again, so it judges what was stored rather than what the
 * generator reports, and recounts generations from the parent links to compare them with the plan.
 * The last test runs the generator with equal and different seeds. Animals are read through the
 * shared helpers, which also check links and names.
 */
#include "tools/breed_generator.h"

#include "tests/tools/generated_breed.h"
#include "tests/tools/generator_fixture.h"

#include "model/text_basics.h"

#include <numeric>
#include <tuple>

TEST(GenerationPlan, SpreadsTheAnimalsOverTheGenerations)
{
    // The last number is how many generations are expected. Seven animals can't fill 15
    // generations with at least two each, so 3 are planned; a single animal gets one generation to
    // itself.
    struct Case {
        int32_t animals;
        int32_t generations;
        size_t planned;
    } cases[] = {{1000, 15, 15}, {100000, 15, 15}, {7, 15, 3}, {1, 15, 1}, {2, 1, 1}};
    for (const Case& c : cases) {
        const GenerationPlan plan = PlanGenerations(c.animals, c.generations);
        ASSERT_EQ(plan.animals.size(), c.planned) << c.animals;
        EXPECT_EQ(std::accumulate(plan.animals.begin(), plan.animals.end(), 0), c.animals);
        for (size_t g = 0; g < plan.animals.size(); ++g) {
            EXPECT_GE(plan.animals[g], std::min(c.animals, 2)) << c.animals << " generation " << g;
            // With an odd number the extra animal is a male: 7 animals would be 4 males and 3
            // females.
            EXPECT_EQ(plan.males[g], (plan.animals[g] + 1) / 2) << c.animals << " generation " << g;
        }
        // Adding 1 turns the comparison into "not larger than", which a plan with a single
        // generation also meets.
        EXPECT_LT(plan.animals.front(), plan.animals.back() + 1) << "the breed grows";
    }
}

TEST_F(GeneratorTest, AThousandAnimalsMakeASoundPedigree)
{
    const std::string base = folder.File("Hound");
    // The options are the number of animals, the seed and the number of generations, in that
    // order.
    const GeneratorResult result = GenerateBreedDataSet(base, {1000, 7, 15});
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.identifiers.size(), 1000u);
    EXPECT_EQ(MessageTexts(), "");

    const auto file = Breed_File::Init(base, true, false);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->GetNumberOfNames(), 1000);
    EXPECT_EQ(file->GetTitleDisplayRulesCount(), 20);
    const auto animals = ReadAnimals(*file);
    ASSERT_EQ(animals.size(), 1000u);
    ExpectSoundLinks(*file, animals);

    // Counted by the links and the stored sexes, as planned.
    std::map<std::pair<int32_t, char>, int32_t> counted;
    // The longest line of ancestors equals the planned generation, because each mating has at
    // least one parent from the generation just before and none from a later one.
    for (const auto& [id, generation] : Generations(animals))
        ++counted[{generation, animals.at(id).sex}];
    std::map<std::pair<int32_t, char>, int32_t> planned;
    for (size_t g = 0; g < result.plan.animals.size(); ++g) {
        const int32_t generation = static_cast<int32_t>(g);
        planned[{generation, SexLetters[MaleLetter]}] = result.plan.males[g];
        planned[{generation, SexLetters[FemaleLetter]}] = result.plan.animals[g] - result.plan.males[g];
    }
    EXPECT_EQ(counted, planned);

    // Litters of one to nine share parents and a birth date; some sires are
    // far more popular than others; a few animals lack a parent.
    std::map<std::tuple<int32_t, int32_t, STDate>, int32_t> litters;
    std::map<int32_t, int32_t> offspringOfSire;
    int32_t oneParentUnknown = 0;
    int32_t withAliases = 0;
    for (const auto& [id, animal] : animals) {
        ++litters[{animal.sire, animal.dam, animal.birth}];
        if (animal.sire)
            ++offspringOfSire[animal.sire];
        // The comparison is true when exactly one parent is missing; founders, who lack both here,
        // don't count.
        oneParentUnknown += (animal.sire == 0) != (animal.dam == 0);
        withAliases += animal.aliases > 0;
    }
    int32_t largestLitter = 0;
    for (const auto& [parents, size] : litters) {
        // Founders share the key of two unknown parents, so those born on the same day would look
        // like a litter.
        if (std::get<0>(parents) != 0 || std::get<1>(parents) != 0)
            largestLitter = std::max(largestLitter, size);
    }
    EXPECT_GT(largestLitter, 4);
    EXPECT_LE(largestLitter, 9);
    int32_t mostOffspring = 0;
    for (const auto& [sire, count] : offspringOfSire)
        mostOffspring = std::max(mostOffspring, count);
    // The busiest sire must have more than four times the average. With 100 sires the average is
    // 10, so he needs over 40.
    EXPECT_GT(mostOffspring, 4 * 1000 / static_cast<int32_t>(offspringOfSire.size()));
    EXPECT_GT(oneParentUnknown, 0);
    EXPECT_GT(withAliases, 0);
}

TEST_F(GeneratorTest, ASeedMakesTheSameAnimalsAndAnotherSeedOtherNames)
{
    // Each call gets its own base name and so starts without earlier animals, which would
    // otherwise change the names and the draws.
    const auto namesOf = [&](const std::string& base, uint32_t seed) {
        EXPECT_EQ(GenerateBreedDataSet(folder.File(base), {300, seed, 15}).error, "");
        const auto file = Breed_File::Init(folder.File(base), true, false);
        std::map<int32_t, std::string> names;
        for (const auto& [id, animal] : ReadAnimals(*file))
            names[id] = animal.name;
        return names;
    };
    const auto first = namesOf("A", 7);
    EXPECT_EQ(namesOf("B", 7), first);
    // Upper case makes the comparison ignore case, so a name that differs in nothing else still
    // counts as the same.
    std::set<std::string> taken;
    for (const auto& [id, animal] : first)
        taken.insert(UpperAscii(animal));
    for (const auto& [id, animal] : namesOf("C", 8))
        EXPECT_FALSE(taken.count(UpperAscii(animal))) << animal;
}
