// The top-producing kennels: the words of animal names, the kennel file and
// its damaged forms, the tree's sort and the counts with their roll-up.
#include "reports/kennel_tree.h"
#include "tests/model/scratch_folder.h"
#include "tests/reports/animal_table_fixture.h"

#include <sys/resource.h>

#include <csignal>

using namespace reports_test;

namespace {

// Writes each node as its level, a colon, its text and a bar: {"Alphaville", 1} becomes
// "1:Alphaville|". Texts are cut to 12 bytes to keep the megabyte case readable, so trees that
// differ only beyond the twelfth byte have the same shape.
std::string Shape(const KennelNodes& nodes)
{
    std::string shape;
    for (const KennelNode& node : nodes)
        shape += std::to_string(node.level) + ":" + node.text.substr(0, 12) + "|";
    return shape;
}

} // namespace

TEST(KennelFile, SavedAndReadAgainIsTheSameTree)
{
    const KennelNodes tree{{"Alpha", 0}, {"Alphaville", 1}, {"Alpha Two", 2}, {"Beta", 0}, {"Bet", 1}};
    const std::string bytes = KennelFileBytes(tree);
    // A node's level is its number of leading tabs, and each line ends with CR LF, the last one
    // included.
    EXPECT_EQ(bytes, "Alpha\r\n\tAlphaville\r\n\t\tAlpha Two\r\nBeta\r\n\tBet\r\n");
    EXPECT_EQ(Shape(ReadKennelNodes(bytes)), Shape(tree));
    EXPECT_EQ(KennelFileName("/data/Hounds.brd"), "/data/Hounds.knl");
    // The dot in the folder's name is no extension, so ".knl" is appended here instead of
    // replacing anything.
    EXPECT_EQ(KennelFileName("/data.d/Hounds"), "/data.d/Hounds.knl");
}

// A save that fails part way (here: the file size limit of the process is
// reached) leaves the old file as it was.
TEST(KennelFile, AFailedSaveKeepsTheOldFileWhole)
{
    const ScratchFolder folder;
    const std::string path = (folder.Path() / "Hounds.knl").string();
    const KennelNodes old{{"Alpha", 0}, {"Beta", 1}};
    ASSERT_TRUE(SaveKennelFile(path, old));
    KennelNodes large;
    // Each text has at least 15 bytes, so 2000 of them come to 30000 bytes or more, far beyond the
    // limit of 4096 set below.
    for (int i = 0; i < 2000; ++i)
        large.push_back({"Kennel number " + std::to_string(i), i % 3 == 0 ? 0 : 1});

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. While it is ignored, a write past the limit fails with
    // an error that the save can report.
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered; the hard limit stays, so the process may raise the soft one
    // again.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit and the signal handler are restored,
    // since an assertion that returned in between would leave both changed for the tests that
    // follow.
    const bool written = SaveKennelFile(path, large);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedSignal);

    EXPECT_FALSE(written);
    const std::optional<KennelNodes> read = LoadKennelFile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(Shape(*read), Shape(old));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1) << "no file left beside it";
}

TEST(KennelFile, DamagedAndHostileFilesLoadWhole)
{
    const std::string megabyte(1 << 20, 'x');
    // A node may lie at most one level below the node before it, and the first lies at level 0:
    // three tabs after "Top" give level 1, and two tabs on the first line give level 0. A last
    // line without a line end still counts. The strings holding NUL bytes are built with their
    // lengths, 7 and 10, because a plain literal would end at the first NUL.
    const struct {
        std::string bytes;
        std::string shape;
    } cases[] = {
        {"Top\n\t\t\tDeep\nNext\n", "0:Top|1:Deep|0:Next|"},
        {"\t\tFirst\r\n\tSecond\r\n", "0:First|1:Second|"},
        {"A\r\n\tB", "0:A|1:B|"},
        {"", ""},
        {std::string(100000, '\t'), "0:|"},
        {megabyte, "0:xxxxxxxxxxxx|"},
        {std::string("N\0L\n\t\0\n", 7), std::string("0:N\0L|1:\0|", 10)},
    };
    for (const auto& [bytes, shape] : cases)
        EXPECT_EQ(Shape(ReadKennelNodes(bytes)), shape) << bytes.substr(0, 20);
}

TEST(KennelFile, TheTreeSortsAtEveryLevelWithoutRegardToCase)
{
    // Children move with their parent. "Zed" and "aye" show the rule on case, since in byte order
    // "Zed" would come first.
    const KennelNodes tree{{"beta", 0}, {"Zed", 1}, {"aye", 1}, {"Alpha", 0}, {"c", 1}, {"B", 1}};
    EXPECT_EQ(Shape(SortedKennelNodes(tree)), "0:Alpha|1:B|1:c|0:beta|1:aye|1:Zed|");
}

class TopKennels : public AnimalTableTest {};

TEST_F(TopKennels, TheWordsOfAnimalNames)
{
    StoreTable({{.name = "Ch Foxhill  Red Rover"}, {.name = "foxhill Bluebell"}, {.name = "Deleted Name"}});
    TDog deleted(*file);
    ASSERT_TRUE(deleted.RecallData(ids["Deleted Name"]));
    deleted.DeleteData();
    const std::vector<std::string> words = AnimalNameWords(*file);
    // The double blank makes no empty word, "foxhill" and "Foxhill" are listed once, and the
    // deleted animal adds none of its words.
    EXPECT_EQ(words, (std::vector<std::string>{"Bluebell", "Ch", "Foxhill", "Red", "Rover"}));
}

// A child that begins with its kennel's text counts on the kennel; the
// counts gather on each kennel, smallest first, then by name; untitled
// animals and empty nodes count nowhere.
TEST_F(TopKennels, CountsRollUpOnTheKennels)
{
    StoreTable({{.name = "Foxhill Ace", .titles = {{1, 1210}}},
                {.name = "Foxhillside Bee", .titles = {{1, 1210}}},
                {.name = "Of Stonegate Cid", .titles = {{1, 1210}}},
                {.name = "Stonegate Dot", .titles = {{1, 1210}}},
                {.name = "Stonegate Eve", .titles = {{1, 1210}}},
                {.name = "Amberlea Fay", .titles = {{1, 1210}}},
                {.name = "Stonegate Untitled"},
                {.name = "foxhill lower case", .titles = {{1, 1210}}}});
    const KennelNodes tree{{"Amberlea", 0}, {"Foxhill", 0},   {"Foxhillside", 1},
                           {"", 0},         {"Stonegate", 0}, {"Of Stonegate", 1}};
    // Foxhill gets Ace and Bee, since "Foxhill" also occurs in "Foxhillside"; Stonegate gets Cid,
    // Dot and Eve. "foxhill lower case" matches no node because case counts. The numbers are set
    // to the right in eight columns.
    EXPECT_EQ(TopKennelCounts(*file, tree),
              (std::vector<std::string>{"       1 Amberlea", "       2 Foxhill", "       3 Stonegate"}));
    EXPECT_TRUE(TopKennelCounts(*file, {}).empty());
}
