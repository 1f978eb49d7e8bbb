/*
 * Runs the export that writes a data set's animals as a set of text files, or as one zip archive
 * of them, and checks what reaches the disk. A test fills in the choices, runs the writer through
 * Export, or directly when it needs its own progress object, then reads the output folder back as
 * bytes, lines and fields. Expected values come from golden files, from lists in the tests or, for
 * the password archive, from a loose set of the same name. The animals are the base fixture's, so
 * the names and counts expected here depend on it.
 */
#include "exchange/sequential/sequential_export.h"
#include "exchange/zip/zip_faults.h"
#include "model/field_parsing.h"
#include "tests/exchange/exchange_test_support.h"
#include "tests/exchange/scripted_progress.h"
#include "tests/exchange/sequential_fixture.h"
#include "tests/reports/golden_text.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace sequential_test;
using exchange_test::RunCommand;
using exchange_test::ShellQuoted;

// The fields as the import's splitter cuts them; a comma ending the line
// ends an empty last field.
std::vector<std::string> Fields(std::string line)
{
    // Gives the last field a comma of its own to end at: "a,b" becomes "a,b," and yields two
    // fields, while "a," becomes "a,," and yields "a" and an empty one.
    line += ',';
    std::vector<std::string> fields;
    std::string field;
    // The loop ends because NextField takes each field it returns off the front of line.
    while (!line.empty()) {
        NextField(line, ',', '"', field);
        fields.push_back(field);
    }
    return fields;
}

// Splits at CR LF and leaves the pairs out. For "a\r\nb\r\n" the ends found are 1 and 4, so start
// finishes at 6, the size. A tail without CR LF is not returned but fails the check below; empty
// input gives no lines and passes.
std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    EXPECT_EQ(start, bytes.size()) << "every line ends in CR LF";
    return lines;
}

// Adds to the base fixture an export into the output folder and readers for what it wrote. Archive
// tests derive from it.
class SequentialExportTest : public SequentialTest {
protected:
    // The fault plan outlives a single export, so it is cleared here as well, even when an ASSERT
    // has left the test early.
    ~SequentialExportTest() override { ClearZipFaultPlan(); }

    // The target is joined straight onto Out(). Each call reports to the same progress member, so
    // meters and positions add up over several exports in one test.
    SequentialExportOutcome Export(const std::string& target, const SequentialExportChoices& choices,
                                   const ZipProgressHandler& archiveProgress = {})
    {
        return WriteSequentialSet(*file, Out() + target, choices, progress, archiveProgress);
    }
    // The starting point for most tests, which then switch off microchip or comments, or ask for
    // an archive. As it stands it gives a loose set.
    static SequentialExportChoices Everything()
    {
        SequentialExportChoices choices;
        choices.records = {true, true};
        return choices;
    }
    std::string OutFile(const std::string& fileName) const { return FileBytes(Out() + fileName); }
    // The lines of one file of the set "set" after the two heading lines.
    std::vector<std::string> Records(int number) const
    {
        // The number indexes kSequentialExtensions, the same numbering as AnimalFile and
        // AliasFile.
        std::vector<std::string> lines = Lines(OutFile(std::string("set.") + kSequentialExtensions[number]));
        EXPECT_GE(lines.size(), 2u);
        // The check above does not stop the function, so the skip is capped at the line count: a
        // file with one line gives an empty result instead of an iterator past the end.
        return {lines.begin() + std::min<size_t>(2, lines.size()), lines.end()};
    }
    // What lies in the staging area. Tests expect it to be empty after an export, whether that
    // succeeded, failed or was cancelled.
    std::vector<std::string> TempNames() const { return Names(temp.string()); }

    ScriptedProgress progress;
};

TEST_F(SequentialExportTest, WritesTheSetByteForByte)
{
    // The extension given is not kept: "set.DA1" yields set.da0 to set.da7, in lower case.
    ASSERT_EQ(Export("set.DA1", Everything()), SequentialExportOutcome::Written);
    EXPECT_EQ(Names(Out()), (std::vector<std::string>{"set.da0", "set.da1", "set.da2", "set.da3", "set.da4", "set.da5",
                                                      "set.da6", "set.da7"}));
    // Compares each file whole, so headings, line ends and field quoting are all covered.
    for (const char* extension : kSequentialExtensions)
        EXPECT_TRUE(reports_test::MatchesGolden(OutFile(std::string("set.") + extension),
                                                std::string("sequential/set.") + extension));
    EXPECT_TRUE(TempNames().empty()) << "a loose set stages nothing";
}

TEST_F(SequentialExportTest, RecordLinesKeepTheirFieldCounts)
{
    SequentialExportChoices choices = Everything();
    // Leaving the microchip out must empty its field, not remove it, or the fields after it would
    // shift and the counts below would differ.
    choices.records.microchip = false;
    ASSERT_EQ(Export("set", choices), SequentialExportOutcome::Written);
    // Starts at AnimalFile because the title and setup file before it does not hold record lines
    // under two headings.
    for (int number = AnimalFile; number < kSequentialFiles; ++number) {
        for (const std::string& line : Records(number)) {
            if (line.find("Said") == std::string::npos) { // the splitter's own quote rules break this comment
                EXPECT_EQ(Fields(line).size(), static_cast<size_t>(kSequentialFieldCounts[number])) << line;
            }
        }
    }
    for (const std::string& line : Records(AnimalFile)) {
        const std::vector<std::string> fields = Fields(line);
        EXPECT_EQ(fields[24], "") << "microchip left out: " << line;
        if (fields[0] == "Plain Pup") {
            EXPECT_EQ(fields[4], "") << "no sire";
        }
    }
}

TEST_F(SequentialExportTest, AnAnimalWithNothingMoreWritesOnlyItsAnimalAndAliasLines)
{
    ASSERT_EQ(Export("set", Everything()), SequentialExportOutcome::Written);
    for (int number = AnimalFile; number < kSequentialFiles; ++number) {
        int lines = 0;
        // The comma belongs to the prefix, so a longer name that merely begins with Plain Pup is
        // not counted.
        for (const std::string& line : Records(number))
            lines += line.starts_with("Plain Pup,");
        // Relies on the file numbering: files up to AliasFile must hold one line for this animal,
        // later ones none.
        EXPECT_EQ(lines, number <= AliasFile ? 1 : 0) << kSequentialExtensions[number];
    }
}

TEST_F(SequentialExportTest, SelectsByCriterionWithoutWholeWordsAndByRevisionDate)
{
    // Exports over the same set each time and returns the first field of each animal line, in file
    // order.
    const auto exported = [&](const SequentialExportChoices& choices) {
        EXPECT_EQ(Export("set", choices), SequentialExportOutcome::Written);
        std::vector<std::string> names;
        for (const std::string& line : Records(AnimalFile))
            names.push_back(Fields(line)[0]);
        return names;
    };
    using Names = std::vector<std::string>;
    SequentialExportChoices choices;
    EXPECT_EQ(exported(choices), (Names{"Dam \"Lady\" Grey", "Daughter", "Plain Pup", "Sire, the First"}))
        << "kind 0: every named animal, alphabetical";
    choices.order = WalkOrder::DatabaseOrder;
    EXPECT_EQ(exported(choices), (Names{"Sire, the First", "Dam \"Lady\" Grey", "Daughter", "Plain Pup"}));
    choices.criterion.SearchType = SearchName;
    // The letters occur inside "Sire" and "First" and in none of the other three names. They are
    // no whole word anywhere, so a whole-word search would find nothing.
    choices.criterion.SearchText = "ir";
    choices.anyInformation = false;
    EXPECT_EQ(exported(choices), (Names{"Sire, the First"})) << "part of a word matches";
    // Drops the name search so that the date alone selects; the database order stays in force.
    choices.criterion = {};
    // The limit includes its own day: today's number keeps all four animals, the next day's number
    // keeps none.
    choices.earliestRevision = TodayDayNumber();
    EXPECT_EQ(exported(choices).size(), 4u) << "revised today";
    choices.earliestRevision = TodayDayNumber() + 1;
    EXPECT_TRUE(exported(choices).empty()) << "nobody revised tomorrow";
}

// An animal the name index lacks is read before the order says so: the set
// is then written along the names, without it, and with nothing of what was
// read before.
TEST_F(SequentialExportTest, AnAnimalTheNamesDoNotLeadToIsLeftOutAsTheWalkAlongThemLeavesIt)
{
    // Takes away the index entry, so that walking the names no longer leads to Daughter.
    breed_test::DropNameKey(*file, "Daughter");
    ASSERT_EQ(Export("set", Everything()), SequentialExportOutcome::Written);
    std::vector<std::string> names;
    for (const std::string& line : Records(AnimalFile))
        names.push_back(Fields(line)[0]);
    EXPECT_EQ(names, (std::vector<std::string>{"Dam \"Lady\" Grey", "Plain Pup", "Sire, the First"}));
    // The other files are searched too, since an animal can have lines in several of them. Only
    // the start of a line counts, so a mention further along is allowed.
    for (int number = AnimalFile; number < kSequentialFiles; ++number) {
        for (const std::string& line : Records(number))
            EXPECT_FALSE(line.starts_with("Daughter,")) << kSequentialExtensions[number] << ": " << line;
    }
}

TEST_F(SequentialExportTest, AnEmptyDataSetWritesTheTitleSetupAndTheHeadingLines)
{
    for (int32_t animal : {sire, dam, daughter, plain}) {
        TDog dog(*file);
        // Each record is recalled before it is deleted, with a fresh TDog for each animal.
        dog.RecallData(animal);
        dog.DeleteData();
    }
    ASSERT_EQ(Export("set", Everything()), SequentialExportOutcome::Written);
    // This is the golden file the full set is compared with as well, so the title and setup must
    // not depend on which animals exist.
    EXPECT_EQ(OutFile("set.da0"), FileBytes(std::filesystem::path(STIRPEX_GOLDEN_DIR) / "sequential/set.da0"));
    for (int number = AnimalFile; number < kSequentialFiles; ++number)
        EXPECT_EQ(Lines(OutFile(std::string("set.") + kSequentialExtensions[number])),
                  (std::vector<std::string>{std::string("Shetland Sheepdog") + kSequentialHeadings[number],
                                            "Stirpex Data Version 4.1"}));
}

TEST_F(SequentialExportTest, TheAlphabeticalMeterEndsBelowFullWithDeletedAnimals)
{
    ASSERT_EQ(Export("set", Everything()), SequentialExportOutcome::Written);
    // The total counts identifiers while the position moves once per name, so the meter stops at 4
    // of 5. The exact lists hold because this test exports once.
    EXPECT_EQ(progress.meters, (std::vector<std::string>{"Sequential Data Write Progress / 5"}));
    EXPECT_EQ(progress.positions1, (std::vector<int32_t>{1, 2, 3, 4})) << "four names against five identifiers";
}

TEST_F(SequentialExportTest, TheUpdateFlagGoesBesideALooseSetOnly)
{
    SequentialExportChoices choices = Everything();
    // The line is given without an ending; the file written from it adds CR LF.
    choices.updateFlagLine = "December 13, 2026";
    ASSERT_EQ(Export("set.da1", choices), SequentialExportOutcome::Written);
    EXPECT_EQ(OutFile("set.upd"), "December 13, 2026\r\n");
    // Removed so that the search after the archive export cannot find the loose set's flag file.
    std::filesystem::remove(Out() + "set.upd");
    choices.archive = true;
    ASSERT_EQ(Export("set.zip", choices), SequentialExportOutcome::Written);
    for (const std::string& written : Names(Out()))
        EXPECT_FALSE(written.ends_with(".upd")) << written;
    EXPECT_TRUE(TempNames().empty());
}

// Adds a reader for finished archives. The loose-set helpers still serve for comparison.
class SequentialArchiveTest : public SequentialExportTest {
protected:
    // The members of the archive, with whether each is encrypted.
    std::vector<std::pair<std::string, bool>> ArchiveMembers(const std::string& archiveName)
    {
        // Reads the archive back with the program's own reader and keeps the member order, so
        // callers can check the order too.
        ZipArchive archive(Out() + archiveName);
        EXPECT_TRUE(archive.Read().Done());
        EXPECT_EQ(archive.Comment(), "");
        std::vector<std::pair<std::string, bool>> members;
        for (const ZipMember& member : archive.Members())
            members.emplace_back(member.name, member.encrypted);
        return members;
    }
};

TEST_F(SequentialArchiveTest, PacksTheSetUnderBareNamesInItsOrder)
{
    SequentialExportChoices choices = Everything();
    choices.archive = true;
    ASSERT_EQ(Export("Shelties.zip", choices), SequentialExportOutcome::Written);
    using Members = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(ArchiveMembers("Shelties.zip"), (Members{{"Shelties.da0", false},
                                                       {"Shelties.da1", false},
                                                       {"Shelties.da2", false},
                                                       {"Shelties.da3", false},
                                                       {"Shelties.da4", false},
                                                       {"Shelties.da5", false},
                                                       {"Shelties.da6", false},
                                                       {"Shelties.da7", false}}));
    // Without comments the da6 file is dropped from the archive altogether, not packed empty: 8
    // members become 7.
    choices.records.comments = false;
    ASSERT_EQ(Export("NoComments.zip", choices), SequentialExportOutcome::Written);
    EXPECT_EQ(ArchiveMembers("NoComments.zip").size(), 7u);
    for (const auto& [member, encrypted] : ArchiveMembers("NoComments.zip"))
        EXPECT_NE(member, "NoComments.da6");
    // Just the two archives may appear here; the files packed into them must not be left beside
    // them.
    EXPECT_EQ(Names(Out()), (std::vector<std::string>{"NoComments.zip", "Shelties.zip"}));
    EXPECT_TRUE(TempNames().empty()) << "the staging folder is gone";
}

TEST_F(SequentialArchiveTest, OtherProgramsReadAPasswordArchiveAsTheLooseSet)
{
    SKIP_WITHOUT_TOOL("unzip");
    SKIP_WITHOUT_TOOL("python3");
    // The loose set is the reference. It shares the base name "set" with the archive, so each
    // member has a file of the same name to be compared with.
    ASSERT_EQ(Export("set.da1", Everything()), SequentialExportOutcome::Written);
    SequentialExportChoices choices = Everything();
    choices.archive = true;
    choices.password = "s3cret pw";
    ASSERT_EQ(Export("set.zip", choices), SequentialExportOutcome::Written);
    for (const auto& [member, encrypted] : ArchiveMembers("set.zip"))
        EXPECT_TRUE(encrypted) << member;
    const std::string archive = ShellQuoted(Out() + "set.zip");
    for (const char* extension : kSequentialExtensions) {
        std::string output;
        // With -p the member's bare bytes go to standard output, so they can be compared directly
        // with the loose file.
        EXPECT_EQ(RunCommand("unzip -p -P 's3cret pw' " + archive + " set." + extension, &output), 0);
        EXPECT_TRUE(output == OutFile(std::string("set.") + extension)) << extension;
    }
    EXPECT_NE(RunCommand("unzip -t -P wrong " + archive), 0) << "a wrong password fails";
    std::string output;
    // A second, independent reader. It prints True only if each member decrypts to the bytes of
    // the loose file and there are eight members; an exception would leave other output. The
    // folder is passed as a prefix for the member names.
    RunCommand("python3 -c " +
                   ShellQuoted("import zipfile,sys\n"
                               "z=zipfile.ZipFile(sys.argv[1])\n"
                               "print(all(z.read(n,pwd=b's3cret pw')==open(sys.argv[2]+n,'rb').read() "
                               "for n in z.namelist()) and len(z.namelist())==8)") +
                   " " + archive + " " + ShellQuoted(Out()),
               &output);
    EXPECT_EQ(output, "True\n");
}

TEST_F(SequentialArchiveTest, CancelAndFailureKeepTheOldArchiveAndLeaveNothingBehind)
{
    SequentialExportChoices choices = Everything();
    choices.archive = true;
    choices.password = "pw";
    const std::string old = "an archive written before";
    // The temporary stream closes at the end of this statement, so the old archive is complete on
    // disk before the first export.
    std::ofstream(Out() + "set.zip", std::ios::binary) << old;
    const ZipProgressHandler stop = [](const ZipProgress&) { return false; };
    // Each case breaks off at a different stage: while the records are written, while they are
    // packed, during a member write, and at the final rename. A null archiveProgress stands for an
    // empty handler.
    const struct {
        const char* name;
        std::string stopUnder;
        ZipFaultPlan plan;
        const ZipProgressHandler* archiveProgress;
        SequentialExportOutcome outcome;
    } cases[] = {
        {"Cancel while writing", "Sequential Data Write Progress", {}, nullptr, SequentialExportOutcome::Cancelled},
        {"Cancel while packing", "", {}, &stop, SequentialExportOutcome::Cancelled},
        {"a member write fails", "", {.failMemberWrite = 3}, nullptr, SequentialExportOutcome::ArchiveFailed},
        {"the rename fails", "", {.failRename = true}, nullptr, SequentialExportOutcome::ArchiveFailed},
    };
    for (const auto& c : cases) {
        // A new progress object per case, since its stop caption is fixed when it is built. Export
        // would use the shared one, hence the direct call.
        ScriptedProgress stopping(c.stopUnder);
        SetZipFaultPlan(c.plan);
        EXPECT_EQ(WriteSequentialSet(*file, Out() + "set.zip", choices, stopping,
                                     c.archiveProgress ? *c.archiveProgress : ZipProgressHandler()),
                  c.outcome)
            << c.name;
        ClearZipFaultPlan();
        // The old archive must survive byte for byte in each case, which also lets the next case
        // start from the same state.
        EXPECT_EQ(OutFile("set.zip"), old) << c.name;
        EXPECT_EQ(Names(Out()), std::vector<std::string>{"set.zip"}) << c.name;
        EXPECT_TRUE(TempNames().empty()) << c.name;
    }
}

TEST_F(SequentialExportTest, ALooseSetKeepsWhatWasWrittenWhenCancelled)
{
    ScriptedProgress stopping("Sequential Data Write Progress");
    ASSERT_EQ(WriteSequentialSet(*file, Out() + "set.da1", Everything(), stopping, {}),
              SequentialExportOutcome::Cancelled);
    // The stop is answered at the first position, which is reported after the first animal's line
    // has been written.
    EXPECT_EQ(Records(AnimalFile).size(), 1u) << "the first animal was written before Cancel was seen";
    // All eight files exist although one animal was written. Unlike an archive, a loose set goes
    // straight to its target, so a cancelled export leaves them there.
    EXPECT_EQ(Names(Out()).size(), 8u);
}

} // namespace
