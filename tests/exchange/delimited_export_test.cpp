/*
 * Writes animals as delimited text and compares the files byte for byte, for a whole data set and
 * for one animal added to a target. The whole export takes its layout from the caller. For one
 * animal, ExportUnderHeader first finds the header line in the target or a template, then derives
 * columns, delimiter and save type from it and writes the line. Failures arrive as
 * std::runtime_error, and the tests then check that the target is unchanged.
 */
#include "exchange/delimited/delimited_export.h"
#include "tests/exchange/delimited_fixture.h"
#include "tests/exchange/exchange_test_support.h"
#include "tests/exchange/scripted_progress.h"

#include <filesystem>

#include <unistd.h>

using namespace delimited_test;
using exchange_test::Golden;

class DelimitedExportTest : public DelimitedTest {
protected:
    // The single-animal export when the target or the template gives the
    // header line, as the record editor's button runs it.
    void ExportUnderHeader(int32_t animal, const std::string& target, const std::string& headerFile = "")
    {
        // The search yields the header text and also the save type, so the caller does not choose
        // between appending and starting anew. A file that cannot be used throws from here, and
        // tests that expect a refusal catch it.
        const DelimitedAnimalTarget found = FindDelimitedAnimalTarget(target, headerFile);
        ASSERT_FALSE(found.headerText.empty());
        WriteDelimitedAnimalFile(*file, animal, found.target, LayoutOfHeader(found.headerText), found.saveType,
                                 CurrentHeaderMasks());
    }
};

TEST_F(DelimitedExportTest, TheWholeDataSetWithEveryOfferedColumn)
{
    ScriptedProgress progress;
    const std::string target = out.File("Beagle.csv");
    EXPECT_TRUE(WriteDelimitedDataSetFile(*file, target, Offered(), CurrentHeaderMasks(), progress));
    EXPECT_EQ(out.Read("Beagle.csv"), Golden("data_set.csv"));
    EXPECT_EQ(progress.meters, (std::vector<std::string>{"Write Delimited File Progress / 5"}));
    EXPECT_EQ(progress.positions1, (std::vector<int32_t>{1, 2, 3, 4, 5}));
}

TEST_F(DelimitedExportTest, CancelLeavesNoFile)
{
    const std::string target = out.File("Beagle.csv");
    // Naming the meter makes the script cancel it; the unfinished file must be gone afterwards.
    ScriptedProgress stopping{"Write Delimited File Progress"};
    EXPECT_FALSE(WriteDelimitedDataSetFile(*file, target, Offered(), CurrentHeaderMasks(), stopping));
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(DelimitedExportTest, AnEmptyDataSetGivesTheHeaderLineAlone)
{
    CloseBreedFile(CurrentBreedFile);
    CurrentBreedFile = Open(false, folder.File("Empty"));
    ASSERT_TRUE(CurrentBreedFile);
    DelimitedLayout layout;
    layout.fields = {"Animal Name", "Registration #"};
    layout.delimiter = ';';
    const std::string target = out.File("Empty.csv");
    ScriptedProgress progress;
    // Passes *CurrentBreedFile because `file` has not been set to the data set opened here.
    EXPECT_TRUE(WriteDelimitedDataSetFile(*CurrentBreedFile, target, layout, CurrentHeaderMasks(), progress));
    EXPECT_EQ(out.Read("Empty.csv"), "\"Animal Name\";\"Registration #\"\r\n");
}

TEST_F(DelimitedExportTest, OneAnimalIsAppendedUnderTheTargetsOwnHeader)
{
    // The new line follows the header's delimiter and quote character. Values with spaces are
    // quoted and HN1 is not; a double quote is doubled inside double quotes but left alone inside
    // single ones. An unknown column stays empty so that later values keep their places. A target
    // without a final line end gets one first, or the animal would join the header.
    const struct {
        const char* name;
        std::string before;
        std::string line;
    } cases[] = {
        {"comma", "Animal Name,Registration #\r\nOld,1\r\n", "\"Main Street Lady\",HN1\r\n"},
        {"tab", "Animal Name\tBreeder\r\n", "\"Main Street Lady\"\t\"Ann Smith/Bob Jones\"\r\n"},
        {"semicolon", "\"Animal Name\";\"Description\";Hips\n",
         "\"Main Street Lady\";\"Tri, \"\"lemon\"\" ears\";OFA-G\r\n"},
        {"unknown column", "Animal Name,Colour,Registration #\r\n", "\"Main Street Lady\",,HN1\r\n"},
        {"last line without its end", "Animal Name", "\r\n\"Main Street Lady\"\r\n"},
        {"another quote character", "'Animal Name','Registration #',Description\r\n",
         "'Main Street Lady',HN1,'Tri, \"lemon\" ears'\r\n"},
        {"a name beginning with a sign", "#,'Animal Name'\r\n", ",'Main Street Lady'\r\n"},
    };
    for (const auto& c : cases) {
        out.Write("Target.csv", c.before);
        ExportUnderHeader(daughter, out.File("Target.csv"), out.File("Template.csv"));
        EXPECT_EQ(out.Read("Target.csv"), c.before + c.line) << c.name;
    }
}

TEST_F(DelimitedExportTest, AHeaderTemplateStartsANewTarget)
{
    // The template's first line alone counts. It supplies the names and the semicolon but is
    // written anew with quotes, not copied as it stands.
    out.Write("Template.csv", "Animal Name;Sex (D/B)\r\nnot a header\r\n");
    ExportUnderHeader(daughter, out.File("Target.csv"), out.File("Template.csv"));
    EXPECT_EQ(out.Read("Target.csv"), "\"Animal Name\";\"Sex (D/B)\"\r\n\"Main Street Lady\";B\r\n");
    EXPECT_EQ(out.Read("Template.csv"), "Animal Name;Sex (D/B)\r\nnot a header\r\n");
}

TEST_F(DelimitedExportTest, TheChosenSaveTypeDecidesHeaderAndLine)
{
    DelimitedLayout layout;
    layout.fields = {"Animal Name", "Owner"};
    // Append writes no header into an existing file, even though its line "old" is not one.
    // HeaderOnly replaces the old content too, but leaves out the animal.
    const struct {
        const char* name;
        DelimitedSaveType saveType;
        std::string after;
    } cases[] = {
        {"overwrite", DelimitedSaveType::Overwrite, "\"Animal Name\",Owner\r\n\"Main Street Lady\",Carol\r\n"},
        {"append", DelimitedSaveType::Append, "old\r\n\"Main Street Lady\",Carol\r\n"},
        {"header line only", DelimitedSaveType::HeaderOnly, "\"Animal Name\",Owner\r\n"},
    };
    for (const auto& c : cases) {
        out.Write("Target.csv", "old\r\n");
        WriteDelimitedAnimalFile(*file, daughter, out.File("Target.csv"), layout, c.saveType, CurrentHeaderMasks());
        EXPECT_EQ(out.Read("Target.csv"), c.after) << c.name;
    }
    // Appending to a target that is not there starts it with the header line.
    WriteDelimitedAnimalFile(*file, daughter, out.File("New.csv"), layout, DelimitedSaveType::Append,
                             CurrentHeaderMasks());
    EXPECT_EQ(out.Read("New.csv"), "\"Animal Name\",Owner\r\n\"Main Street Lady\",Carol\r\n");
}

TEST_F(DelimitedExportTest, DamagedHeadersNeverBreakTheTarget)
{
    const std::string nulHeader = std::string("Animal\0Name", 11) + std::string(10000, ',') + "\r\n";
    const struct {
        const char* name;
        std::string target;  // the target's bytes; empty: no target
        bool templateFolder; // the template's path is a folder
        const char* refusal; // part of the message, or empty when a line is written
        // The unclosed quote swallows the comma, which leaves one unknown column. Its single empty
        // value is written as a pair of quotes, so the line is not blank.
        std::string line;    // what is appended when one is
    } cases[] = {
        {"1 MB without a line end", std::string(1 << 20, 'x'), false, "longer than 65536", ""},
        {"NUL bytes and 10,000 empty columns", nulHeader, false, "", std::string(9999, ',') + "\r\n"},
        {"unclosed quote", "\"Animal Name,Registration #\r\n", false, "", "\"\"\r\n"},
        {"template that is a folder", "", true, "Is a directory", ""},
    };
    for (const auto& c : cases) {
        const std::string target = out.File("Target.csv");
        std::filesystem::remove(target);
        if (!c.target.empty())
            out.Write("Target.csv", c.target);
        const std::string headerFile = c.templateFolder ? folder.Path().string() : out.File("none.csv");
        try {
            ExportUnderHeader(daughter, target, headerFile);
            // Getting here means a line was written, so a case that expects a refusal fails at
            // this check.
            EXPECT_STREQ(c.refusal, "") << c.name;
            EXPECT_EQ(out.Read("Target.csv"), c.target + c.line) << c.name;
        } catch (const std::runtime_error& refused) {
            EXPECT_NE(std::string(refused.what()).find(c.refusal), std::string::npos) << c.name << refused.what();
            // The message must name the file at fault, which is the template's path when that is a
            // folder and the target otherwise.
            EXPECT_NE(std::string(refused.what()).find(c.templateFolder ? headerFile : target), std::string::npos)
                << c.name;
            // A refusal must neither create a missing target nor remove an existing one.
            EXPECT_EQ(std::filesystem::exists(target), !c.target.empty()) << c.name;
            if (!c.target.empty()) {
                EXPECT_EQ(out.Read("Target.csv"), c.target) << c.name;
            }
        }
    }
}

TEST_F(DelimitedExportTest, ATargetThatCannotBeWrittenIsLeftAlone)
{
    out.Write("ReadOnly.csv", "kept\r\n");
    std::filesystem::permissions(out.File("ReadOnly.csv"), std::filesystem::perms::owner_read);
    const bool root = ::geteuid() == 0; // root writes whatever the permissions say
    const struct {
        const char* name;
        std::string target;
    } cases[] = {
        {"folder", folder.Path().string()},
        {"missing folder", out.File("no/such/folder.csv")},
        {"read-only file", root ? "" : out.File("ReadOnly.csv")},
    };
    for (const auto& c : cases) {
        // An empty target marks a case that cannot be tested, here the read-only file when running
        // as root.
        if (c.target.empty())
            continue;
        try {
            ScriptedProgress progress;
            WriteDelimitedDataSetFile(*file, c.target, Offered(), CurrentHeaderMasks(), progress);
            // Reached when the export did not throw, which is wrong for each of these targets.
            ADD_FAILURE() << c.name;
        } catch (const std::runtime_error& refused) {
            EXPECT_NE(std::string(refused.what()).find(c.target), std::string::npos) << c.name;
        }
    }
    EXPECT_EQ(out.Read("ReadOnly.csv"), "kept\r\n");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path()));
}
