#include "exchange/import_alias.h"
#include "exchange/sequential_archive.h"
#include "exchange/sequential_export.h"
#include "exchange/sequential_import.h"
#include "model/breed_file.h"
#include "model/dog.h"
#include "model/temp_files.h"
#include "reports/line_sink.h"
#include "tests/exchange/exchange_test_support.h"
#include "tests/exchange/scripted_progress.h"
#include "tests/exchange/sequential_fixture.h"
#include "tests/model/file_bytes.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using namespace sequential_test;

class SequentialImportTest : public SequentialTest {
protected:
    void Export(const std::string& base)
    {
        SequentialExportChoices choices;
        choices.records = {true, true};
        ScriptedProgress progress;
        ASSERT_EQ(WriteSequentialSet(*CurrentBreedFile, Out() + base, choices, progress, {}),
                  SequentialExportOutcome::Written);
    }
    // Imports the set "set" into the current data set; the report's text.
    std::string Import(bool simulate = false)
    {
        SequentialImportChoices choices;
        choices.base = Out() + "set";
        choices.simulate = simulate;
        ScriptedProgress progress;
        const std::string report = Out() + "report.txt";
        EXPECT_TRUE(ImportSequentialRecords(report, choices, progress, [](const std::string& path) {
            ADD_FAILURE() << "wrong version: " << path;
        }));
        return FileBytes(report);
    }
    // The original data set held aside while an empty one with its
    // settings is the current one.
    void SwitchToEmptyDataSet()
    {
        original_ = std::move(CurrentBreedFile);
        CurrentBreedFile = Breed_File::Init(folder.File("Empty"), false, false);
        ASSERT_TRUE(CurrentBreedFile);
        static_cast<BreedSettings&>(*CurrentBreedFile) = static_cast<const BreedSettings&>(*original_);
    }
    void TearDown() override
    {
        if (original_) {
            CloseBreedFile(CurrentBreedFile);
            CurrentBreedFile = std::move(original_);
        }
        SequentialTest::TearDown();
    }
    std::string OutFile(const std::string& fileName) const { return FileBytes(Out() + fileName); }

    std::unique_ptr<Breed_File> original_;
    // The error list goes into ReportsFolder.
    std::string savedReports_ = std::exchange(ReportsFolder, temp.string());
    struct Restore {
        std::string& saved;
        ~Restore() { ReportsFolder = saved; }
    } restore_{savedReports_};
};

TEST_F(SequentialImportTest, AnEmptyDataSetTakesTheSetAndASecondImportChangesNothing)
{
    Export("set");
    SwitchToEmptyDataSet();
    const std::string report = Import();
    EXPECT_EQ(report.find("Error"), std::string::npos) << report;
    Export("again");
    for (const char* extension : kSequentialExtensions) {
        const std::string suffix = std::string(".") + extension;
        if (suffix == ".da6") {
            EXPECT_NE(OutFile("again.da6").find("\r\nDaughter,Quiet,\"Said \"\"\",\"then left\"\"\",\r\n"), std::string::npos)
                << "the splitter cuts the comment holding \","
                << OutFile("again.da6");
            continue;
        }
        EXPECT_EQ(OutFile("again" + suffix), OutFile("set" + suffix)) << suffix;
    }
    EXPECT_EQ(Import(), "") << "no conflict, nothing reported";
    Export("third");
    EXPECT_EQ(OutFile("third.da1"), OutFile("again.da1"));
    EXPECT_EQ(OutFile("third.da6"), OutFile("again.da6"));
}

TEST_F(SequentialImportTest, AliasLinesAttachOrReport)
{
    MemoryLineSink report;
    TDog owner(*file);
    ImportAliasLine(owner, "Daughter", "Firstie", report);
    ImportAliasLine(owner, "Daughter", "Plain Pup", report);
    ImportAliasLine(owner, "Nobody", "Ghost", report);
    ImportAliasLine(owner, "", "Ghost", report);
    ImportAliasLine(owner, "Sire, the First", "Old Sire", report);
    ImportAliasLine(owner, "Daughter", "Little One", report);
    const std::string separator = "\n---------------------------------------------------------------------------\n\n";
    EXPECT_EQ(report.Text(), "Firstie - Alias Record was not added\nas an Alias for Daughter.\n"
                             "Firstie is an alias in the data base for\nSire, the First.\n" + separator +
                             "Plain Pup - Alias Record was not added\nas an Alias for Daughter.\n"
                             "Plain Pup is an entry in main data base.\n" + separator +
                             "Ghost - Alias Record was not added\nas an Alias for Nobody.\n"
                             "Nobody is not entered in main data base.\n" + separator +
                             "Ghost - Alias Record was not added\nas an Alias for .\n"
                             " is not entered in main data base.\n" + separator);
    TDog stored(*file);
    ASSERT_TRUE(stored.RecallData(daughter));
    EXPECT_TRUE(stored.IsAlias("Little One"));
    EXPECT_EQ(stored.GetAliasCount(), 1);
}

TEST_F(SequentialImportTest, ASimulationEndsItsReportSoAndSkipsWrongVersions)
{
    Export("set");
    std::string bytes = OutFile("set.da3");
    bytes.replace(bytes.find("Version 4.1"), 11, "Version 1.0");
    std::ofstream(Out() + "set.da3", std::ios::binary) << bytes;
    std::filesystem::remove(Out() + "set.da7");
    SequentialImportChoices choices;
    choices.base = Out() + "set";
    choices.simulate = true;
    std::vector<std::string> refused;
    ScriptedProgress progress;
    ASSERT_TRUE(ImportSequentialRecords(Out() + "report.txt", choices, progress,
                                        [&](const std::string& path) { refused.push_back(path); }));
    EXPECT_EQ(refused, std::vector<std::string>{Out() + "set.da3"});
    EXPECT_TRUE(OutFile("report.txt").ends_with("End of Simulation ErrorFile\n\n"
                                                "---------------------------------------------------------------------------\n\n"))
        << OutFile("report.txt");
}

} // namespace

namespace {

using exchange_test::RunCommand;
using exchange_test::ShellQuoted;

TEST_F(SequentialImportTest, ListsOnlyBareSetsOfAnArchiveAndUnpacksThemPrivately)
{
    SKIP_WITHOUT_TOOL("python3");
    const std::string archivePath = Out() + "hostile.zip";
    std::string output;
    ASSERT_EQ(RunCommand("python3 -c " +
                             ShellQuoted("import zipfile,sys\n"
                                         "z=zipfile.ZipFile(sys.argv[1],'w')\n"
                                         "for n in ['Good.da0','Good.da1','../x.da1','/tmp/y.da1','a/b.da1','Good.DA1x',"
                                         "'Other.da1x','.da1']: z.writestr(n,'Breed\\r\\nX Data Version 4.1\\r\\n')\n"
                                         "i=zipfile.ZipInfo('link.da1'); i.create_system=3; i.external_attr=0o120777<<16\n"
                                         "z.writestr(i,'/etc/passwd')\n") +
                             " " + ShellQuoted(archivePath),
                         &output),
              0)
        << output;
    ZipArchive archive(archivePath);
    ASSERT_TRUE(archive.Read().Done());
    EXPECT_EQ(SequentialSetsIn(archive), std::vector<std::string>{"Good"});
    const PrivateTempFolder unpacked("Seq");
    std::string base;
    ASSERT_TRUE(ExtractSequentialSet(archive, "Good", {}, unpacked.Path(), {}, base).Done());
    EXPECT_EQ(base, unpacked.Path() + "set");
    EXPECT_EQ(Names(unpacked.Path()), (std::vector<std::string>{"set.da0", "set.da1"}));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "x.da1"));
}

TEST_F(SequentialImportTest, APasswordSetUnpacksWithItsPasswordOnly)
{
    SequentialExportChoices choices;
    choices.archive = true;
    choices.password = "pw";
    ScriptedProgress progress;
    ASSERT_EQ(WriteSequentialSet(*file, Out() + "Shelties.zip", choices, progress, {}), SequentialExportOutcome::Written);
    ZipArchive archive(Out() + "Shelties.zip");
    ASSERT_TRUE(archive.Read().Done());
    EXPECT_EQ(SequentialSetsIn(archive), std::vector<std::string>{"Shelties"});
    const PrivateTempFolder unpacked("Seq");
    std::string base;
    EXPECT_EQ(ExtractSequentialSet(archive, "Shelties", "wrong", unpacked.Path(), {}, base).outcome,
              ZipOutcome::WrongPassword);
    EXPECT_TRUE(Names(unpacked.Path()).empty());
    ASSERT_TRUE(ExtractSequentialSet(archive, "Shelties", "pw", unpacked.Path(), {}, base).Done());
    EXPECT_EQ(Names(unpacked.Path()).size(), 7u);
}

} // namespace

namespace {

TEST_F(SequentialImportTest, DatesOfADroppedTitleAreReportedOnceAndNotImported)
{
    Export("set");
    SwitchToEmptyDataSet();
    SequentialImportChoices choices;
    choices.base = Out() + "set";
    choices.maps.titles[20] = kUnmapped; // the dam's and the daughter's
    choices.fileTitleAbbrs[20] = "T20";
    ScriptedProgress progress;
    ASSERT_TRUE(ImportSequentialRecords(Out() + "report.txt", choices, progress, {}));
    EXPECT_EQ(OutFile("report.txt"), "Title 20 (T20) of the sequential files has no place in this data set:\n"
                                     "its dates were not imported.\n\n"
                                     "---------------------------------------------------------------------------\n\n");
    TDog daughterImported(*CurrentBreedFile);
    ASSERT_TRUE(daughterImported.RecallData("Daughter"));
    EXPECT_EQ(daughterImported.GetTitleDate(20), 0);
}

} // namespace
