#include "exchange/import/import_protocol.h"

#include "exchange/backup/backup_listing.h"
#include "exchange/import/import_window.h"
#include "exchange/zip/zip_archive.h"
#include "tests/engine/other_workstation.h"
#include "tests/exchange/backup_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace {

// Backs up and restores through the real routines; records what the user
// is shown and answers the import's question by `keep`.
class ScriptedImportWindow : public ImportWindow {
public:
    bool BackupDataSet(const std::string& archiveName) override
    {
        archive = archiveName;
        return ::BackupDataSet(archiveName, "", {2026, 12, 13, 1, 2, 3}, backupWindow);
    }
    bool RestoreDataSet(const std::string& archiveName, const std::string& dataSet) override
    {
        shown.push_back("restore");
        return ::RestoreDataSet(archiveName, dataSet, true, backupWindow);
    }
    bool ProceedWithoutBackup() override
    {
        shown.push_back("1148");
        return proceed;
    }
    void ShowBackupRequired() override { shown.push_back("1147"); }
    void ShowSimulationRefused() override { shown.push_back("simulation refused"); }
    bool ProceedWithoutUndo() override
    {
        shown.push_back("no undo");
        return proceedWithoutUndo;
    }
    void ViewReport(const std::string& reportName, std::string_view caption, std::string_view fileName) override
    {
        std::ifstream report(reportName);
        std::string firstLine;
        std::getline(report, firstLine);
        shown.push_back("viewer " + std::string(caption) + std::string(fileName) + ": " + firstLine);
    }
    bool KeepAdditions(std::string_view question, int helpContext) override
    {
        shown.push_back(std::string(question) + " " + std::to_string(helpContext));
        return keep;
    }
    void ShowRestoreFailed(const std::string& archiveName, const std::string&) override
    {
        shown.push_back("1150 " + archiveName);
    }

    bool proceed = true;
    bool proceedWithoutUndo = true;
    bool keep = true;
    std::string archive;
    std::vector<std::string> shown;
    ScriptedBackupWindow backupWindow;
};

constexpr const char* kQuestion = "Accept Delimited File Additions and continue?";

class ImportProtocolTest : public backup_test::BackupTest {
protected:
    void SetUp() override
    {
        BackupTest::SetUp();
        Store("Old Dam");
        // The files as they settle once the data set is closed.
        CurrentBreedFile.reset();
        CurrentBreedFile = Open();
        before = SetFiles();
    }

    // A reader that adds "New Pup" with save mode off and writes `reportLine`
    // (none when empty), then ends as `ending` says.
    enum class Ending { Completed, Cancelled, Raises };
    ImportReader Reader(Ending ending, const std::string& reportLine = "Error: New Pup - data entry")
    {
        return [=, this](Breed_File& dataSet, const std::string& reportName) {
            ++readerRuns;
            report = reportName;
            // The data set as the backup reopened it, with save mode off.
            EXPECT_EQ(&dataSet, CurrentBreedFile.get());
            EXPECT_FALSE(dataSet.IsSaveMode());
            Store("New Pup");
            if (!reportLine.empty())
                std::ofstream(reportName) << reportLine << "\n";
            if (ending == Ending::Raises)
                throw std::runtime_error("reader failed");
            return ending == Ending::Completed;
        };
    }

    void Run(ImportReader reader, bool simulate = false)
    {
        RunImportProtocol({std::move(reader), "Errors while reading delimited data from ", kQuestion, 1158,
                           "/home/u/litters.csv", simulate},
                          window);
    }

    // The data set is open as usual, and neither the backup nor the report is left.
    void ExpectEndedCleanly()
    {
        ASSERT_TRUE(CurrentBreedFile);
        EXPECT_TRUE(CurrentBreedFile->IsSaveMode());
        EXPECT_TRUE(Names("Backup").empty());
        EXPECT_TRUE(Names("Temp").empty());
    }

    ScriptedImportWindow window;
    std::map<std::string, std::string> before;
    int readerRuns = 0;
    std::string report;
};

TEST_F(ImportProtocolTest, KeepingTheAdditionsShowsTheReportAndAsks)
{
    Run(Reader(Ending::Completed));
    EXPECT_EQ(window.shown,
              (std::vector<std::string>{"viewer Errors while reading delimited data from /home/u/litters.csv: "
                                        "Error: New Pup - data entry",
                                        std::string(kQuestion) + " 1158"}));
    EXPECT_TRUE(Holds("New Pup"));
    EXPECT_TRUE(Holds("Old Dam"));
    // The report was a "P32" file in the temporary folder, its backup the
    // archive of that name in the backup folder.
    EXPECT_EQ(FolderPart(report), TempFolder);
    EXPECT_TRUE(FileNamePart(report).starts_with("P32"));
    EXPECT_EQ(window.archive, JoinFolderAndName(BackupFolder, WithZipExtension(FileNamePart(report))));
    ExpectEndedCleanly();
}

TEST_F(ImportProtocolTest, EveryOtherEndingPutsTheDataSetBackByteForByte)
{
    struct Case {
        const char* name;
        Ending ending;
        bool simulate;
        bool keep;
        std::vector<std::string> shown;
    };
    const std::string viewer = "viewer Errors while reading delimited data from /home/u/litters.csv: x";
    const std::string question = std::string(kQuestion) + " 1158";
    const Case cases[] = {
        {"answered No", Ending::Completed, false, false, {viewer, question, "restore"}},
        {"simulation", Ending::Completed, true, true, {viewer, "restore"}},
        {"cancelled", Ending::Cancelled, false, true, {"restore"}},
        {"reader raised", Ending::Raises, false, true, {"restore"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.keep = c.keep;
        window.shown.clear();
        if (c.ending == Ending::Raises)
            EXPECT_THROW(Run(Reader(c.ending, "x"), c.simulate), std::runtime_error);
        else
            Run(Reader(c.ending, "x"), c.simulate);
        EXPECT_EQ(window.shown, c.shown);
        EXPECT_FALSE(Holds("New Pup"));
        EXPECT_EQ(SetFiles(), before);
        ExpectEndedCleanly();
    }
}

TEST_F(ImportProtocolTest, AnEmptyReportOpensNoViewerButTheQuestionIsAsked)
{
    Run(Reader(Ending::Completed, ""));
    EXPECT_EQ(window.shown, (std::vector<std::string>{std::string(kQuestion) + " 1158"}));
    ExpectEndedCleanly();
}

TEST_F(ImportProtocolTest, AFailedBackupAsksWhetherToGoOnWithoutOne)
{
    BackupFolder = Path("Missing");
    window.proceed = false;
    Run(Reader(Ending::Completed));
    EXPECT_EQ(window.shown, (std::vector<std::string>{"1148"}));
    EXPECT_EQ(readerRuns, 0);
    EXPECT_EQ(SetFiles(), before);

    // Going on keeps what the reader did, unasked: there is nothing to restore.
    window.proceed = true;
    window.shown.clear();
    Run(Reader(Ending::Cancelled, ""));
    EXPECT_EQ(window.shown, (std::vector<std::string>{"1148"}));
    EXPECT_TRUE(Holds("New Pup"));
    EXPECT_TRUE(Names("Temp").empty());
}

TEST_F(ImportProtocolTest, ASimulationWithoutABackupDoesNotRun)
{
    BackupFolder = Path("Missing");
    Run(Reader(Ending::Completed), true);
    EXPECT_EQ(window.shown, (std::vector<std::string>{"1147"}));
    EXPECT_EQ(readerRuns, 0);
    EXPECT_EQ(SetFiles(), before);
    EXPECT_TRUE(Names("Temp").empty());
}

// The restore that undoes an import is refused while another workstation
// has the data set open: the protocol finds out before the backup. The
// archive 1150 names restores the data set once it is free again.
TEST_F(ImportProtocolTest, ADataSetOpenOnAnotherWorkstationRefusesASimulationAndWarnsAnImport)
{
    {
        const OtherWorkstation other(name);
        ASSERT_TRUE(other.Holds());

        Run(Reader(Ending::Completed), true);
        EXPECT_EQ(window.shown, (std::vector<std::string>{"simulation refused"}));
        EXPECT_EQ(readerRuns, 0);
        EXPECT_EQ(SetFiles(), before);
        ExpectEndedCleanly();

        window.shown.clear();
        window.proceedWithoutUndo = false;
        Run(Reader(Ending::Completed));
        EXPECT_EQ(window.shown, (std::vector<std::string>{"no undo"}));
        EXPECT_EQ(readerRuns, 0);
        EXPECT_EQ(SetFiles(), before);

        // Going on, No cannot undo the import: the archive stays, and 1150 says where.
        window.shown.clear();
        window.proceedWithoutUndo = true;
        window.keep = false;
        Run(Reader(Ending::Completed));
        EXPECT_EQ(window.shown,
                  (std::vector<std::string>{"no undo",
                                            "viewer Errors while reading delimited data from /home/u/litters.csv: "
                                            "Error: New Pup - data entry",
                                            std::string(kQuestion) + " 1158", "restore", "1150 " + window.archive}));
        EXPECT_TRUE(Holds("New Pup"));
        EXPECT_EQ(Names("Backup"), std::vector<std::string>{std::string(FileNamePart(window.archive))});
    }

    // "Open Other Backup Not Shown" takes the untagged archive back to its data set.
    ZipArchive archive(window.archive);
    ASSERT_TRUE(archive.Read().Done());
    const std::optional<BackupRow> row = UntaggedBackupRow(archive, window.archive);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->target, name);
    ASSERT_TRUE(::RestoreDataSet(row->file, row->target, true, window.backupWindow));
    EXPECT_FALSE(Holds("New Pup"));
    EXPECT_EQ(SetFiles(), before);
}

TEST_F(ImportProtocolTest, AFailedRestoreLeavesTheBackupInTheBackupFolderAndSaysWhere)
{
    // The reader damages the backup, then the user cancels.
    Run([this](Breed_File&, const std::string&) {
        Store("New Pup");
        std::filesystem::resize_file(window.archive, 40);
        return false;
    });
    ASSERT_EQ(window.shown.size(), 2u);
    EXPECT_EQ(window.shown[1], "1150 " + window.archive);
    EXPECT_EQ(Names("Backup"), std::vector<std::string>{std::string(FileNamePart(window.archive))});
    ASSERT_TRUE(CurrentBreedFile);
    EXPECT_TRUE(CurrentBreedFile->IsSaveMode());
    EXPECT_TRUE(Names("Temp").empty());
}

} // namespace
