/*
 * Runs several generator processes at once on one data set and checks that no animal is lost,
 * doubled or badly linked. A first run on its own makes the data set; four more then start
 * together with different seeds. After all have ended, the test opens the files itself and counts
 * and checks what they hold.
 */
#include "tools/breed_generator.h"

#include "tests/tools/generated_breed.h"
#include "tests/tools/generator_fixture.h"

#include <chrono>
#include <set>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

constexpr int kWorkstations = 4;
constexpr int32_t kAnimalsEach = 2000;

pid_t StartGenerator(const std::string& base, uint32_t seed, int32_t animals)
{
    const std::string count = std::to_string(animals);
    const std::string seedText = std::to_string(seed);
    // The arguments point into the local strings, which must live until posix_spawn returns. The
    // null pointer at the end marks the end of the list.
    std::vector<char*> argv = {const_cast<char*>(STIRPEX_GENERATE_COMMAND),
                               const_cast<char*>("--animals"),
                               const_cast<char*>(count.c_str()),
                               const_cast<char*>("--seed"),
                               const_cast<char*>(seedText.c_str()),
                               const_cast<char*>(base.c_str()),
                               nullptr};
    pid_t child = 0;
    EXPECT_EQ(::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    return child;
}

int ExitCode(pid_t child)
{
    int status = 0;
    ::waitpid(child, &status, 0);
    // A process that a signal ended has no exit code; -1 keeps it from passing for a success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST_F(GeneratorTest, GeneratorsOnOneDataSetAtOnceAddEveryAnimal)
{
    const std::string base = folder.File("Hound");
    // Waits for this run before starting others, so the later ones find a data set that already
    // exists and has 300 animals.
    ASSERT_EQ(ExitCode(StartGenerator(base, 0, 300)), 0);

    const auto start = std::chrono::steady_clock::now();
    std::vector<pid_t> children;
    for (uint32_t seed = 1; seed <= kWorkstations; ++seed)
        children.push_back(StartGenerator(base, seed, kAnimalsEach));
    // Waiting starts once all four are running; waiting inside the loop above would run them one
    // after another.
    for (const pid_t child : children)
        EXPECT_EQ(ExitCode(child), 0);
    RecordProperty("seconds",
                   std::to_string(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()));

    const auto file = Breed_File::Init(base, true, false);
    ASSERT_TRUE(file);
    // 300 + 4 * 2000 = 8300 animals.
    const int32_t total = 300 + kWorkstations * kAnimalsEach;
    EXPECT_EQ(file->GetNumberOfNames(), total);
    const auto animals = ReadAnimals(*file);
    EXPECT_EQ(animals.size(), static_cast<size_t>(total)) << "distinct identifiers, each found by identifier";
    ExpectSoundLinks(*file, animals); // each found by name, parents stored

    // Founders of the later runs took some parents among the first run's animals.
    int32_t fromTheFirstRun = 0;
    // An animal with an identifier above 300 whose sire is between 1 and 300 links a later run to
    // the first.
    for (const auto& [id, animal] : animals)
        fromTheFirstRun += id > 300 && animal.sire > 0 && animal.sire <= 300;
    EXPECT_GT(fromTheFirstRun, 0);
}
