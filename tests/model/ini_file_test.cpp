/*
 * Checks reading, changing and writing of settings files against real files in a scratch folder.
 * An IniFile loads its text when constructed, answers reads from memory together with the changes
 * made since, and touches the disk again at UpdateFile. The tests therefore follow the order
 * construct, change, update, and then compare the bytes of the file. They also pin down what must
 * survive a rewrite: comments, blank lines, unknown keys, order, the spelling of the file name and
 * its permissions.
 */
#include "model/ini_file.h"

#include "tests/model/scratch_folder.h"

#include <gtest/gtest.h>

namespace {

// Holds the awkward parts on purpose: a comment before the first section, blanks around a value,
// an empty line, and a second section named Breed.
const char kSettings[] = "; kept as it stands\r\n"
                         "[Breed]\r\n"
                         "Breed Title =  Smooth Collie \r\n"
                         "Custom Key=kept\r\n"
                         "\r\n"
                         "[Title Rules]\r\n"
                         "Count=2\r\n"
                         "Rule 1=CH,FC -->> DC\r\n"
                         "Rule 2=CD,CDX -->> CDX\r\n"
                         "[Breed]\r\n"
                         "Breed Title=second section of the same name\r\n";

} // namespace

TEST(IniFile, MatchesSectionsAndKeysWithoutCaseAndTrimsValues)
{
    ScratchFolder folder;
    folder.Write("x.cfg", kSettings);
    const IniFile ini(folder.File("x.cfg"));

    // Two sections match "breed", and the value comes from the first of them.
    EXPECT_EQ(ini.ReadString("breed", "BREED TITLE", "none"), "Smooth Collie");
    EXPECT_EQ(ini.ReadString("TITLE RULES", "rule 1", ""), "CH,FC -->> DC");
    EXPECT_EQ(ini.ReadInteger("title rules", "count", 0), 2);
    EXPECT_EQ(ini.ReadString("Breed", "Missing", "default"), "default");
    // Count exists under Title Rules, but a key is looked up in the named section alone.
    EXPECT_EQ(ini.ReadString("Missing", "Count", "default"), "default");
    EXPECT_TRUE(ini.SectionExists("title RULES"));
    EXPECT_FALSE(ini.SectionExists("Titles"));
    EXPECT_TRUE(ini.ValueExists("Breed", "custom key"));
    EXPECT_EQ(ini.ReadSection("Title Rules"), (std::vector<std::string>{"Count", "Rule 1", "Rule 2"}));
    // Sections are listed in file order, and a repeated name is listed again.
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Breed", "Title Rules", "Breed"}));
}

TEST(IniFile, ReadsIntegersAndBooleansOrGivesTheDefault)
{
    struct Case {
        const char* value;
        int32_t integer;
        bool boolean;
    };
    // A text that is not wholly a decimal number within 32 bits gives the default: 2147483648 is
    // one too large, while -2147483648 just fits. The boolean default is true, so the "0" row is
    // the one that tells a value read from a default.
    const Case cases[] = {
        {"12", 12, true},         {"-5", -5, true},
        {"+7", 7, true},          {"0", 0, false},
        {"abc", -1, true},        {"", -1, true},
        {"2147483648", -1, true}, {"0x10", -1, true},
        {"12abc", -1, true},      {"-2147483648", INT32_MIN, true},
    };
    for (const Case& c : cases) {
        // A file that does not exist is no error when constructing; the object starts out empty.
        // Nothing reaches the disk here, since UpdateFile is not called.
        IniFile ini("/nonexistent/folder/x.cfg");
        ini.WriteString("S", "K", c.value);
        EXPECT_EQ(ini.ReadInteger("S", "K", -1), c.integer) << '"' << c.value << '"';
        EXPECT_EQ(ini.ReadBool("S", "K", true), c.boolean) << '"' << c.value << '"';
    }
}

TEST(IniFile, KeepsUnknownLinesAndTheirOrderWhenWriting)
{
    ScratchFolder folder;
    folder.Write("x.cfg", kSettings);
    IniFile ini(folder.File("x.cfg"));
    // The key is found without regard to case, and its line keeps the spelling of the file, "Breed
    // Title", not the one passed here.
    ini.WriteString("BREED", "breed title", "Rough Collie");
    ini.WriteInteger("Title Rules", "Count", 3);
    // A new key goes to the end of its own section, so it lands before the second [Breed] and not
    // at the end of the file.
    ini.WriteString("Title Rules", "Rule 3", "TD,TDX -->> CT");
    // The section does not exist yet, so it is added after the last line; true is written as 1.
    ini.WriteBool("Medical", "Dual Registration", true);
    ini.UpdateFile();

    EXPECT_EQ(folder.Read("x.cfg"), "; kept as it stands\r\n"
                                    "[Breed]\r\n"
                                    "Breed Title=Rough Collie\r\n"
                                    "Custom Key=kept\r\n"
                                    "\r\n"
                                    "[Title Rules]\r\n"
                                    "Count=3\r\n"
                                    "Rule 1=CH,FC -->> DC\r\n"
                                    "Rule 2=CD,CDX -->> CDX\r\n"
                                    "Rule 3=TD,TDX -->> CT\r\n"
                                    "[Breed]\r\n"
                                    "Breed Title=second section of the same name\r\n"
                                    "[Medical]\r\n"
                                    "Dual Registration=1\r\n");
}

TEST(IniFile, AWrittenFileReadsBackUnchanged)
{
    ScratchFolder folder;
    // Mixes LF and CRLF, and ends in a line with neither an equals sign nor a line end.
    folder.Write("lf.cfg", "[A]\nx=1\n\n[B]\r\ny = caf\xE9 \r\nz");
    IniFile first(folder.File("lf.cfg"));
    first.UpdateFile();
    const std::string written = folder.Read("lf.cfg");
    // Line ends become CRLF and the last line gains one, but an unchanged line keeps its blanks,
    // even those around the equals sign that reading trims.
    EXPECT_EQ(written, "[A]\r\nx=1\r\n\r\n[B]\r\ny = caf\xE9 \r\nz\r\n");

    IniFile second(folder.File("lf.cfg"));
    EXPECT_EQ(second.ReadString("b", "Y", ""), "caf\xE9");
    // Writing a second time must change nothing, or a file would drift with every save.
    second.UpdateFile();
    EXPECT_EQ(folder.Read("lf.cfg"), written);
}

TEST(IniFile, DeletesKeysAndSections)
{
    ScratchFolder folder;
    folder.Write("x.cfg", kSettings);
    IniFile ini(folder.File("x.cfg"));
    ini.DeleteKey("title rules", "RULE 1");
    // Takes the first section of that name with its unknown keys and the empty line after them;
    // the second [Breed] stays.
    ini.EraseSection("breed");
    // Text shows the state in memory, so no UpdateFile is needed before comparing.
    EXPECT_EQ(ini.Text(), "; kept as it stands\r\n"
                          "[Title Rules]\r\n"
                          "Count=2\r\n"
                          "Rule 2=CD,CDX -->> CDX\r\n"
                          "[Breed]\r\n"
                          "Breed Title=second section of the same name\r\n");
}

TEST(IniFile, FindsTheFileWhateverTheLetterCaseOfItsName)
{
    ScratchFolder folder;
    folder.Write("DefTitle_v4.SUP", "[Country]\r\nKennel Club=AKC\r\n");
    IniFile ini(folder.File("deftitle_v4.sup"));
    EXPECT_EQ(ini.ReadString("Country", "Kennel Club", ""), "AKC");
    ini.WriteString("Country", "Kennel Club", "KC");
    ini.UpdateFile();
    // The update must go to the file that was found. On a file system that tells case apart, a
    // second file in the requested spelling would leave the old settings beside the new ones.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "deftitle_v4.sup"));
    EXPECT_EQ(folder.Read("DefTitle_v4.SUP"), "[Country]\r\nKennel Club=KC\r\n");
}

TEST(IniFile, RefusesWhatWouldCorruptTheFileAndReportsFileErrors)
{
    ScratchFolder folder;
    IniFile ini(folder.File("x.cfg"));
    EXPECT_THROW(ini.WriteString("A]", "K", "v"), std::invalid_argument);
    EXPECT_THROW(ini.WriteString("A", "K=L", "v"), std::invalid_argument);
    EXPECT_THROW(ini.WriteString("A", " ", "v"), std::invalid_argument);
    // A line break in a value would start a new line, and here the text after it would read back
    // as a section of its own.
    EXPECT_THROW(ini.WriteString("A", "K", "one\r\n[B]"), std::invalid_argument);
    // A refused write leaves no trace, not even the section "A" it would have had to add.
    EXPECT_TRUE(ini.Text().empty());

    EXPECT_THROW(IniFile{folder.Path().string()}, IniFileError); // a folder cannot be read
    // Constructing succeeds although the folder is missing; the failure comes when the file is to
    // be written.
    IniFile unwritable(folder.File("missing/x.cfg"));
    unwritable.WriteString("A", "K", "v");
    EXPECT_THROW(unwritable.UpdateFile(), IniFileError);

    folder.Write("ro.cfg", "[A]\r\nK=old\r\n");
    // The owner may still read, so the constructor loads the file and the error comes from
    // UpdateFile. The old content must remain.
    std::filesystem::permissions(folder.Path() / "ro.cfg", std::filesystem::perms::owner_read);
    IniFile readOnly(folder.File("ro.cfg"));
    readOnly.WriteString("A", "K", "new");
    EXPECT_THROW(readOnly.UpdateFile(), IniFileError);
    EXPECT_EQ(folder.Read("ro.cfg"), "[A]\r\nK=old\r\n");
}

TEST(IniFile, RewritingKeepsThePermissions)
{
    ScratchFolder folder;
    folder.Write("x.cfg", "[A]\r\n");
    // A mode with group read but nothing for others, so that permissions replaced by common
    // defaults would be noticed.
    const auto mode =
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read;
    std::filesystem::permissions(folder.Path() / "x.cfg", mode);
    IniFile ini(folder.File("x.cfg"));
    ini.WriteString("A", "K", "v");
    ini.UpdateFile();
    EXPECT_EQ(std::filesystem::status(folder.Path() / "x.cfg").permissions(), mode);
    // No working file with this ending may stay beside the settings after a successful update.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "x.cfg.new~"));
}
