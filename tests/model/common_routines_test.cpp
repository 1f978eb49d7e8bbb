/*
 * Runs start-up with made-up environments in scratch folders and reads the global folder names and
 * date masks it leaves, then checks a few small helpers. User folders come from the documents or
 * home folder; the program, docs and shipped-file folders come from the program folder. These
 * globals outlive a test, so a start-up test runs the routine before looking at them.
 */
#include "model/common_routines.h"

#include "model/customization_flags.h"
#include "model/folder_path.h"
#include "tests/model/date_settings.h"
#include "tests/model/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Runs start-up and puts the date settings back afterwards.
void Start(const StartupEnvironment& environment)
{
    // Passing the current values changes nothing at this point; the scope restores them when Start
    // returns. The folder globals are not put back here, which lets the tests read them
    // afterwards.
    ScopedDateSettings keep(SystemDateLocale, Epoch);
    InitCommonRoutines(environment);
}

} // namespace

TEST(CommonRoutines, StartUpFixesAndCreatesTheFolders)
{
    ScratchFolder root;
    StartupEnvironment environment;
    environment.programFolder = root.File("bin");
    environment.documentsFolder = root.File("Documents/");
    environment.homeFolder = root.File("home");
    environment.tempFolder = "/tmp";
    Start(environment);

    EXPECT_EQ(ProgramFolder, root.File("bin") + "/");
    EXPECT_EQ(DocsFolder, root.File("bin") + "/Docs");
    EXPECT_EQ(TempFolder, "/tmp/");
    EXPECT_EQ(UserDataFolder, root.File("Documents/Tarvex Data"));
    EXPECT_EQ(BackupFolder, UserDataFolder + "/Backup");
    EXPECT_EQ(TemplatesFolder, UserDataFolder + "/Templates");
    EXPECT_EQ(ReportsFolder, UserDataFolder + "/Reports");
    for (const std::string& folder : {UserDataFolder, BackupFolder, TemplatesFolder, ReportsFolder})
        EXPECT_TRUE(fs::is_directory(folder)) << folder;
    // The docs folder is only named at start-up, unlike the user folders, which are created.
    EXPECT_FALSE(fs::exists(DocsFolder));
}

TEST(CommonRoutines, TheShippedFilesLieBesideTheProgramOrInItsShareFolder)
{
    ScratchFolder root;
    for (const char* folder : {"build/app", "build/share/stirpex", "usr/bin", "usr/share/stirpex", "bare/bin"})
        fs::create_directories(root.Path() / folder);
    // DefTitle_v4.sup is the mark by which the shipped folder is recognised. It is missing from
    // usr/bin, so the search goes on to the share folder next to bin.
    root.Write("build/app/DefTitle_v4.sup", "");
    root.Write("usr/share/stirpex/DefTitle_v4.sup", "");
    struct Case {
        const char* program;
        const char* shipped;
    };
    const Case cases[] = {
        {"build/app", "build/app/"},       // beside the program wins
        {"usr/bin", "usr/share/stirpex/"}, // installed
        {"usr/bin/", "usr/share/stirpex/"},
        {"bare/bin", "bare/bin/"}, // found nowhere: beside the program
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShippedFilesFolderFor(root.File(c.program)), root.File(c.shipped)) << c.program;
    EXPECT_EQ(ShippedFilesFolderFor(""), "");

    StartupEnvironment environment;
    environment.programFolder = root.File("usr/bin");
    environment.homeFolder = root.File("home");
    Start(environment);
    EXPECT_EQ(ProgramFolder, root.File("usr/bin/"));
    EXPECT_EQ(ShippedFilesFolder, root.File("usr/share/stirpex/"));
    EXPECT_EQ(DocsFolder, root.File("usr/share/stirpex/Docs"));
}

TEST(CommonRoutines, ATemplatesFolderMadeAtStartReceivesTheShippedTemplate)
{
    ScratchFolder root;
    fs::create_directories(root.Path() / "bin/Templates");
    // With this file beside the program, bin counts as the shipped folder and its Templates folder
    // is the source of the copy.
    root.Write("bin/DefTitle_v4.sup", "");
    root.Write("bin/Templates/Pedigree.htm", "<p>{{title}}</p>");
    StartupEnvironment environment;
    environment.programFolder = root.File("bin");
    environment.homeFolder = root.File("home");
    Start(environment);
    const fs::path copy = fs::path(TemplatesFolder) / "Pedigree.htm";
    EXPECT_EQ(FileBytes(copy), "<p>{{title}}</p>");

    // A user who deleted it, or keeps a folder of their own, does not get it back.
    fs::remove(copy);
    // The templates folder still exists, so this run does not copy the template again.
    Start(environment);
    EXPECT_FALSE(fs::exists(copy));

    // Nothing shipped: the folder is made empty.
    fs::remove_all(root.Path() / "home");
    fs::remove(root.Path() / "bin/Templates/Pedigree.htm");
    // The home folder was removed first, because only a newly made templates folder goes through
    // the copying step.
    Start(environment);
    EXPECT_TRUE(fs::is_directory(TemplatesFolder));
    EXPECT_TRUE(fs::is_empty(TemplatesFolder));
}

TEST(CommonRoutines, UserFoldersFallBackToHomeAndNeverToTheWorkingDirectory)
{
    ScratchFolder root;
    StartupEnvironment environment;
    environment.programFolder = root.File("bin");
    environment.homeFolder = root.File("home");
    Start(environment);
    EXPECT_EQ(UserDataFolder, root.File("home/Tarvex Data"));
    EXPECT_TRUE(fs::is_directory(ReportsFolder));

    const fs::path saved = fs::current_path();
    // The working directory moves into the scratch folder so that a relative Tarvex Data, made
    // from an empty home folder, would show up there.
    fs::current_path(root.Path());
    environment.homeFolder.clear();
    Start(environment);
    fs::current_path(saved);
    EXPECT_EQ(UserDataFolder, "");
    EXPECT_EQ(BackupFolder, "");
    EXPECT_EQ(ReportsFolder, "");
    EXPECT_FALSE(fs::exists(root.Path() / "Tarvex Data"));
}

TEST(CommonRoutines, LongFolderNamesAreKeptWhole)
{
    ScratchFolder root;
    // The three parts come to 302 characters with their slashes, yet each stays within the 255
    // usually allowed for one name, so the folders can really be made.
    const std::string deep =
        root.File(std::string(120, 'a') + "/" + std::string(120, 'b') + "/" + std::string(60, 'c'));
    StartupEnvironment environment;
    environment.documentsFolder = deep;
    environment.programFolder = deep;
    Start(environment);
    EXPECT_EQ(UserDataFolder, deep + "/Tarvex Data");
    EXPECT_EQ(ProgramFolder, deep + "/");
    EXPECT_TRUE(fs::is_directory(BackupFolder));
}

TEST(CommonRoutines, StartUpDerivesTheDateMasks)
{
    ScratchFolder root;
    StartupEnvironment environment;
    environment.homeFolder = root.File("home");
    environment.dateLocale = LocaleWith("dd/MM/yyyy", "dddd, d MMMM, yyyy", '/');
    // Start would put the date settings back before the masks are read, so here the scope lasts to
    // the end of the test.
    ScopedDateSettings keep(SystemDateLocale, Epoch);
    InitCommonRoutines(environment);
    EXPECT_EQ(ShortDateMask, "DD/MM/YYYY");
    EXPECT_EQ(ShortDateMaskNoDay, "MM/YYYY");
    // The weekday and its comma go, d widens to dd and MMMM becomes nnnnnnnnn.
    EXPECT_EQ(LongDateMask, "dd nnnnnnnnn, yyyy");
    EXPECT_EQ(LongDateMaskNoDay, "dd nnnnnnnnn, yyyy"); // the day begins the mask without a comma: kept
}

TEST(CommonRoutines, JoinsFoldersAndNames)
{
    struct Case {
        const char* folder;
        const char* name;
        const char* expected;
    };
    // One separator stands between folder and name: /data/ and /x.cfg lose one of their two, /data
    // and x.cfg gain one. An empty side adds none, and a backslash ending the folder counts as a
    // separator.
    const Case cases[] = {
        {"/data", "x.cfg", "/data/x.cfg"},
        {"/data/", "x.cfg", "/data/x.cfg"},
        {"/data/", "/x.cfg", "/data/x.cfg"},
        {"/data", "/x.cfg", "/data/x.cfg"},
        {"C:\\Data\\", "x", "C:\\Data\\x"},
        {"C:\\Data\\", "\\x", "C:\\Data\\x"},
        {"", "x.cfg", "x.cfg"},
        {"/data", "", "/data"},
        {"", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinFolderAndName(c.folder, c.name), c.expected) << c.folder << " + " << c.name;
}

TEST(CommonRoutines, FlagsContainTestsEachHalf)
{
    struct Case {
        uint64_t mask, flags;
        bool expected;
    };
    // Both 32-bit halves must hold: where bit 34 and 0x40 are asked for, bit 34 alone is not
    // enough. Within a half all bits of the mask count, so 0x10 does not satisfy 0x11.
    const Case cases[] = {
        {0, 0, true},
        {0, ~0ull, true},
        {0x1, 0x1, true},
        {0x1, 0x2, false},
        {0x11, 0x10, false},
        {1ull << 33, 1ull << 33, true},
        {1ull << 33, 0xFFFFFFFFull, false}, // only the upper half counts
        {1ull << 33, (1ull << 33) | 0x5, true},
        {(1ull << 34) | 0x40, 1ull << 34, false},
        {(1ull << 34) | 0x40, (1ull << 34) | 0x40, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlagsContain(c.mask, c.flags), c.expected) << std::hex << c.mask << " in " << c.flags;
}

TEST(CommonRoutines, PrinterLineWidthAndSexWords)
{
    const int32_t saved = PrinterCharsPerLine;
    PrinterCharsPerLine = 0;
    SetPrinterLineWidth(0, 60); // no printer: unchanged
    EXPECT_EQ(PrinterCharsPerLine, 0);
    // 5000 / 60 is 83, so the 91 does not come from the division alone; 10000 / 60 = 166.67 is cut
    // to 166.
    SetPrinterLineWidth(5000, 60);
    EXPECT_EQ(PrinterCharsPerLine, 91);
    SetPrinterLineWidth(10000, 60);
    EXPECT_EQ(PrinterCharsPerLine, 166);
    PrinterCharsPerLine = saved;

    SelectSexWords(true);
    EXPECT_EQ(SexWords, (std::array<std::string, 4>{"male", "males", "female", "females"}));
    EXPECT_EQ(SexLetters, (std::array<char, 3>{'M', 'F', ' '}));
    SelectSexWords(false);
    EXPECT_EQ(SexWords[FemalePlural], "bitches");
    EXPECT_EQ(SexLetters, (std::array<char, 3>{'D', 'B', ' '}));
}
