/*
 * Exports the fixture's small pedigree and compares the files on disk with text written out by
 * hand. The main data and the breeding file hold the records, and an index beside each gives the
 * byte offset of every line, so a longer or shorter line moves all offsets after it. The breed
 * tests store the pedigree, take five paths from AlfirinFileNames and hand them to
 * WriteAlfirinFiles with a ScriptedProgress that records the meters and can ask for a stop. The
 * file name test at the end needs no breed.
 */
#include "tests/exchange/alfirin_fixture.h"

#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace alfirin_test;

namespace {

// The line end also follows the last line, as in the exported files, so two lines with LF give two
// LF characters and an empty list gives an empty text.
std::string Lines(std::initializer_list<const char*> lines, std::string_view lineEnd)
{
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + std::string(lineEnd);
    return text;
}

// Bars separate fields, so the count is one more than the bars: 16 bars make 17 fields, empty ones
// included.
size_t FieldCount(std::string_view line)
{
    return static_cast<size_t>(std::count(line.begin(), line.end(), '|')) + 1;
}

// In name order, where "#" sorts before the letters. Animal 3 fills the most fields: MACH before
// the name is field 7, the three registration numbers share field 8, and CH after the name is
// field 11. Its Eyes clearance is in field 14 and its Hips clearance in field 16, because
// FullSettings sets customData to {2, 0, 1, 0}.
const std::initializer_list<const char*> kMainData = {
    "12|#1 Fan|05/17/2024|3|4|||||M|||||||",
    "2|Bluebell of Kingsway|01/17/1986||||MACH||Blue merle|F|||||||",
    "11|Dawn||||||||M|||||||",
    "10|Dusk||||||||F|||||||",
    "112|Fan Club||||||||F|||||||",
    "1|Kingsway Anchor|04/23/1983|||anchor.jpg||KC KC-100||M|CH||||||",
    "5|Kingsway Comet||1|2|||||M|||||||",
    "9|Kingsway Echo|05/17/2024|3|2|||||F|||||||",
    "4|Kingsway Pride|09/08/2010|1|2|||||F||||Clear|||",
    "6|Lone Star|09/08/2010|1||||||F|||||||",
    "8|Nightingale|05/17/2024||4|||||F|||||||",
    "3|O'Brien's Pride|09/08/2010|1|2||MACH|KC KC-300 - IRL IR-77 - CKC CK-55|Red/White|M|CH|||CERF/2020||OFA Good|",
    "7|Star Gazer|05/17/2024|3|4|||||M|||||||",
};

// Words are sorted, but the identifiers behind a word keep the export order: "kingsway" lists 2
// first because Bluebell of Kingsway comes before Kingsway Anchor. With a word size of 3, "of" and
// the "1" of "#1 Fan" are missing. "O'Brien's" gives two words, with and without its "s".
const std::initializer_list<const char*> kNameIndex = {
    "anchor|1", "bluebell|2",         "club|112", "comet|5",       "dawn|11",  "dusk|10",   "echo|9",    "fan|12,112",
    "gazer|7",  "kingsway|2,1,5,9,4", "lone|6",   "nightingale|8", "obrien|3", "obriens|3", "pride|4,3", "star|6,7",
};

// Parents with their litters, latest first; then the litters with their offspring.
const std::initializer_list<const char*> kBreeding = {
    "1|1x2b249F0,1x2bFFFFFFFF", "2|3x2b25D78,1x2b249F0,1x2bFFFFFFFF",
    "3|3x4b25D78,3x2b25D78",    "4|3x4b25D78",
    "1x2bFFFFFFFF|1|2|5",       "1x2b249F0|1|2|4,3",
    "3x2b25D78|3|2|9",          "3x4b25D78|3|4|12,7",
};

// Titles of the meters inside the four steps, in the order they appear. The outer "Alfirin Files
// Progress" meter counts the steps themselves and is not among them.
const std::string_view kStepMeters[] = {
    "Read Data Set Progress",
    "Write Alfirin Main Data",
    "Build Alfirin Name Index",
    "Write Alfirin Name Index",
    "Build Alfirin Breeding Record Progress",
    "Write Alfirin Breeding Record",
};

} // namespace

// With LF every offset is smaller than with CR LF by the lines before it.
TEST_F(AlfirinTest, TheFiveFilesOfAPedigreeWithEitherLineEnd)
{
    AddPedigree();
    struct Case {
        AlfirinHost host;
        std::string_view lineEnd;
        std::initializer_list<const char*> lineIndex;
        std::initializer_list<const char*> breedingIndex;
    };
    // The first main data line has 37 characters, so the second starts at 39 with CR LF and at 38
    // with LF. Animal 7 comes after 12 lines, and its offsets 575 and 563 differ by 12.
    const Case cases[] = {
        {AlfirinHost::Windows,
         "\r\n",
         {"12|0", "2|39", "11|103", "10|128", "112|153", "1|183", "5|249", "9|285", "4|330", "6|381", "8|421", "3|463",
          "7|575"},
         {"1|0", "2|26", "3|62", "4|85", "1x2bFFFFFFFF|98", "1x2b249F0|118", "3x2b25D78|137", "3x4b25D78|154"}},
        {AlfirinHost::Unix,
         "\n",
         {"12|0", "2|38", "11|101", "10|125", "112|149", "1|178", "5|243", "9|278", "4|322", "6|372", "8|411", "3|452",
          "7|563"},
         {"1|0", "2|25", "3|60", "4|82", "1x2bFFFFFFFF|94", "1x2b249F0|113", "3x2b25D78|131", "3x4b25D78|147"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lineEnd.size() == 2 ? "CR LF" : "LF");
        // Both cases use the same target, so the second run also has to replace the files of the
        // first.
        const AlfirinFiles files = AlfirinFileNames(out.File("Kingsway.dbw"));
        ScriptedProgress progress;
        ASSERT_TRUE(WriteAlfirinFiles(*file, FullSettings(AlfirinSort::Alphabetical, c.host), files, progress));
        const auto contents = Contents(files);
        EXPECT_EQ(contents.at(".dbw"), Lines(kMainData, c.lineEnd));
        EXPECT_EQ(contents.at(".ixw"), Lines(c.lineIndex, c.lineEnd));
        EXPECT_EQ(contents.at(".kxw"), Lines(kNameIndex, c.lineEnd));
        // Lone Star and Nightingale have only one known parent and so appear in no litter. Comet's
        // birth date is unknown, which keeps it in a litter of its own, FFFFFFFF, apart from its
        // full siblings 3 and 4.
        EXPECT_EQ(contents.at(".brw"), Lines(kBreeding, c.lineEnd));
        EXPECT_EQ(contents.at(".bxw"), Lines(c.breedingIndex, c.lineEnd));
        // The number after each title is the meter's total. The read has 112, the highest
        // identifier, and not 13, the number of animals; the name index is built in 26 positions,
        // twice the animals, and written in 16, one for each word.
        EXPECT_EQ(progress.meters,
                  (std::vector<std::string>{
                      "Alfirin Files Progress / 4", "Read Data Set Progress / 112", "Write Alfirin Main Data / 13",
                      "Build Alfirin Name Index / 26", "Write Alfirin Name Index / 16",
                      "Build Alfirin Breeding Record Progress / 13", "Write Alfirin Breeding Record / 8"}));
        // The outer meter moves once for each of the four steps.
        EXPECT_EQ(progress.positions2, (std::vector<int32_t>{1, 2, 3, 4}));
    }
    // A "|" inside a description or a clearance is written as "/".
    for (const char* line : kMainData)
        EXPECT_EQ(FieldCount(line), 17u) << line;
}

TEST_F(AlfirinTest, DatabaseOrderWalksTheIdentifiersAndSkipsDeletedOnes)
{
    AddPedigree();
    const AlfirinFiles files = AlfirinFileNames(out.File("Kingsway"));
    ScriptedProgress progress;
    ASSERT_TRUE(WriteAlfirinFiles(*file, FullSettings(AlfirinSort::DatabaseOrder, AlfirinHost::Unix), files, progress));
    const auto contents = Contents(files);
    // Identifier 112 comes directly after 12: the deleted animals 13 to 111 leave neither a line
    // nor a gap in the offsets.
    EXPECT_EQ(contents.at(".ixw"), Lines({"1|0", "2|65", "3|128", "4|239", "5|289", "6|324", "7|363", "8|404", "9|445",
                                          "10|489", "11|513", "12|537", "112|575"},
                                         "\n"));
    // Littermates and a word's identifiers follow the export order.
    EXPECT_NE(contents.at(".brw").find("1x2b249F0|1|2|3,4\n"), std::string::npos);
    EXPECT_NE(contents.at(".kxw").find("kingsway|1,2,4,5,9\n"), std::string::npos);
    EXPECT_EQ(progress.positions1.back(), 8); // the 8 breeding lines written last
}

// An animal the name index lacks is read before the order says so: the
// files are then written along the names, without it, each animal once.
TEST_F(AlfirinTest, AnAnimalTheNamesDoNotLeadToIsLeftOutAsTheWalkAlongThemLeavesIt)
{
    AddPedigree();
    const AlfirinFiles files = AlfirinFileNames(out.File("Kingsway"));
    // The identifiers in the order the line index lists them.
    const auto exported = [&] {
        ScriptedProgress progress;
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this lambda
        // returns a vector.
        EXPECT_TRUE(
            WriteAlfirinFiles(*file, FullSettings(AlfirinSort::Alphabetical, AlfirinHost::Unix), files, progress));
        std::vector<std::string> identifiers;
        std::istringstream lines(Contents(files).at(".ixw"));
        for (std::string line; std::getline(lines, line);)
            identifiers.push_back(line.substr(0, line.find('|')));
        return identifiers;
    };
    std::vector<std::string> expected = exported();
    // The full export must hold all 13 animals, or the comparison after the key is dropped would
    // prove little.
    ASSERT_EQ(expected.size(), 13u);
    // Identifier 10 is Dusk, which has no parents and no offspring in the pedigree, so the
    // expected list loses this one entry and keeps its order.
    std::erase(expected, "10");
    breed_test::DropNameKey(*file, "Dusk");
    EXPECT_EQ(exported(), expected);
}

// The new files are written under temporary names and put in place only
// once all five are complete: a stop asked under any meter of the four steps
// leaves an earlier export of that name as it was, and no other file.
TEST_F(AlfirinTest, AStopInAnyStepLeavesAnEarlierExportAsItWas)
{
    AddPedigree();
    const AlfirinFiles files = AlfirinFileNames(out.File("Kingsway.dbw"));
    ScriptedProgress earlierRun;
    // The earlier export differs from the stopped ones in both sort order and line end, so a
    // single file replaced by a stopped run would show in the comparison of contents.
    ASSERT_TRUE(
        WriteAlfirinFiles(*file, FullSettings(AlfirinSort::DatabaseOrder, AlfirinHost::Unix), files, earlierRun));
    const auto earlier = Contents(files);
    ASSERT_EQ(earlier.size(), 5u);
    for (const std::string_view meter : kStepMeters) {
        SCOPED_TRACE(meter);
        ScriptedProgress stopping{std::string(meter)};
        EXPECT_FALSE(
            WriteAlfirinFiles(*file, FullSettings(AlfirinSort::Alphabetical, AlfirinHost::Windows), files, stopping));
        EXPECT_EQ(stopping.positions1.back(), 1) << "stopped at the first position";
        EXPECT_EQ(Contents(files), earlier);
        // Contents reads only the five known names; counting the folder's entries is what reveals
        // a temporary file left behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.Path()), {}), 5);
    }
}

// A target that cannot be replaced (a folder of the name) is met only once
// the five files are complete: the files before it are new, it and those
// after it as they were, and no temporary file stays.
TEST_F(AlfirinTest, AFailureWhilePlacingSaysWhichFilesAreNew)
{
    AddPedigree();
    const AlfirinFiles files = AlfirinFileNames(out.File("Kingsway.dbw"));
    // Four targets hold a known text, so each can be told apart as replaced or untouched. The
    // fifth, the name index, becomes a folder, which a file cannot replace.
    for (const std::string& path : {files.mainData, files.lineIndex, files.breeding, files.breedingIndex})
        out.Write(std::filesystem::path(path).filename().string(), "earlier");
    ASSERT_EQ(::mkdir(files.nameIndex.c_str(), 0700), 0);
    ScriptedProgress progress;
    try {
        WriteAlfirinFiles(*file, FullSettings(AlfirinSort::Alphabetical, AlfirinHost::Windows), files, progress);
        FAIL() << "no exception";
    } catch (const std::runtime_error& failure) {
        const std::string message = failure.what();
        // The message is checked from both ends because the temporary name in its middle is not
        // fixed: it only has to begin with the target's name and a dot. The files are placed in
        // the order main data, line index, name index, breeding, breeding index, so the failure at
        // the third leaves two new and three as they were.
        EXPECT_TRUE(message.starts_with("Cannot put " + files.nameIndex + ".")) << message;
        EXPECT_TRUE(message.ends_with(" in place of " + files.nameIndex +
                                      ": Is a directory.\nNew files: " + files.mainData + ", " + files.lineIndex +
                                      ".\nFiles as they were: " + files.nameIndex + ", " + files.breeding + ", " +
                                      files.breedingIndex + "."))
            << message;
    }
    // Contents takes regular files only, so there is no ".kxw" entry here and asking for one with
    // at() would throw.
    const auto contents = Contents(files);
    EXPECT_EQ(contents.at(".dbw"), Lines(kMainData, "\r\n"));
    EXPECT_NE(contents.at(".ixw"), "earlier");
    EXPECT_EQ(contents.at(".brw"), "earlier");
    EXPECT_EQ(contents.at(".bxw"), "earlier");
    EXPECT_TRUE(std::filesystem::is_directory(files.nameIndex)) << "a folder is never replaced";
    // The five entries are the four files and the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.Path()), {}), 5);
}

// Only the last extension of the file name is replaced: "Kingsway.2024.kxw" keeps ".2024", and the
// dot in the folder "data.d" does not count as the start of an extension.
TEST(AlfirinFileNames, TheChosenNameWithEachExtension)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/data/Kingsway.dbw", "/data/Kingsway"},
        {"/data/Kingsway", "/data/Kingsway"},
        {"/data/Kingsway.2024.kxw", "/data/Kingsway.2024"},
        {"/data.d/Kingsway", "/data.d/Kingsway"},
    };
    for (const auto& [chosen, base] : cases) {
        const AlfirinFiles files = AlfirinFileNames(chosen);
        EXPECT_EQ(std::vector<std::string>(
                      {files.mainData, files.lineIndex, files.nameIndex, files.breeding, files.breedingIndex}),
                  std::vector<std::string>({std::string(base) + ".dbw", std::string(base) + ".ixw",
                                            std::string(base) + ".kxw", std::string(base) + ".brw",
                                            std::string(base) + ".bxw"}))
            << chosen;
    }
}
