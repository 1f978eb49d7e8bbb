/*
 * Imports one data set into another and checks that the animals, titles, clearances, aliases and
 * settings arrive, or that the target stays as it was when the import is refused. Tests add to the
 * source through `file`, call OpenBoth, which reopens the source read-only and turns `file` to the
 * target, and then run Import. Titles and headings are matched by text and may change their slots
 * on the way, so many checks follow a value from its source slot to its target slot. The
 * BreedSetupMergeTest cases run the settings merge alone, on settings in memory.
 */
#include "exchange/data_set_import/breed_setup_merge.h"
#include "exchange/data_set_import/data_set_import.h"
#include "model/breed_file.h"
#include "model/data_set_file_names.h"
#include "model/dog.h"
#include "model/setup_file.h"
#include "tests/exchange/animal_summary.h"
#include "tests/exchange/scripted_progress.h"
#include "tests/exchange/sequential_fixture.h"
#include "tests/model/file_bytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <utility>

namespace {

using namespace sequential_test;
using exchange_test::DataSetSummary;

// The fixture's data set, read-only with save mode on, is the source; an
// empty data set "Target" is the open one.
class DataSetImportTest : public SequentialTest {
protected:
    // OpenBoth closes this data set and reads it again from disk as the source, so settings held
    // only in memory have to be written first.
    void SetUp() override
    {
        SequentialTest::SetUp();
        Write_Setup(*CurrentBreedFile);
    }
    void TearDown() override
    {
        CloseBreedFile(source_);
        SequentialTest::TearDown();
    }

    // Opens the source and the target; `prepare` changes the target's
    // settings before the import (they are written).
    void OpenBoth(const std::function<void(Breed_File&)>& prepare = {})
    {
        // The fixture's data set must be closed before it is reopened as the source. From here on
        // `file` is the target: what a test stores before this call belongs to the source, what it
        // stores afterwards to the target.
        CloseBreedFile(CurrentBreedFile);
        source_ = Breed_File::InitLockedReader(name);
        ASSERT_TRUE(source_);
        CurrentBreedFile = Breed_File::Init(folder.File("Target"), false, false);
        ASSERT_TRUE(CurrentBreedFile);
        file = CurrentBreedFile.get();
        if (prepare) {
            prepare(*file);
            Write_Setup(*file);
        }
    }

    // The import; the report's text. `ask` answers the loss questions.
    std::string Import(bool expectCompleted = true, SetupLossQuestion ask = {})
    {
        // Without an answer from the test, each question is agreed to and noted in `asked`, so a
        // test can check which losses came up.
        if (!ask)
            ask = [this](SetupLoss loss) {
                asked.push_back(loss);
                return true;
            };
        ScriptedProgress progress;
        const std::string report = folder.File("report.txt");
        EXPECT_EQ(ImportDataSetRecords(*CurrentBreedFile, *source_, report, {}, ask, progress), expectCompleted);
        // No report file reads as an empty report, which is what an import with nothing to report
        // returns.
        return std::filesystem::exists(report) ? FileBytes(report) : std::string();
    }

    TDog Target(const std::string& animal)
    {
        TDog dog(*file);
        dog.RecallData(file->Get_Animal_PermID(animal));
        return dog;
    }

    // Every file of the target data set's bytes.
    std::vector<std::string> TargetBytes()
    {
        // A missing file gets a marker of its own, so it differs from an empty file and a file
        // created or deleted by the import shows up in the comparison.
        std::vector<std::string> bytes;
        for (const std::string& path : DataSetFiles(folder.File("Target")))
            bytes.push_back(std::filesystem::exists(path) ? FileBytes(path) : "(none)");
        return bytes;
    }

    std::unique_ptr<Breed_File> source_;
    std::vector<SetupLoss> asked;
    // Points the global ReportsFolder at the temporary folder while the fixture lives, and keeps
    // the former value in the same step.
    std::string savedReports_ = std::exchange(ReportsFolder, temp.string());
    // Puts ReportsFolder back on destruction. It holds a reference to savedReports_, so it must be
    // declared after it: members are destroyed in reverse order, and the saved value is then still
    // alive.
    struct Restore {
        std::string& saved;
        ~Restore() { ReportsFolder = saved; }
    } restore_{savedReports_};
};

TEST_F(DataSetImportTest, AnEmptyDataSetTakesEveryAnimalAndTheSetUp)
{
    OpenBoth();
    const std::string report = Import();
    EXPECT_EQ(report, "");
    EXPECT_TRUE(asked.empty());
    std::vector<std::string> expected = DataSetSummary(*source_, false);
    EXPECT_EQ(DataSetSummary(*file, false), expected);
    EXPECT_EQ(file->GetThisKennelClub(), "CKC");
    EXPECT_EQ(file->GetTitleAbbr(2), "GCH");
    EXPECT_EQ(file->GetMedHeading(4), "Heart"); // the source's empty heading takes no slot
    EXPECT_EQ(file->GetMedHeading(6), "");
    EXPECT_EQ(file->GetPhantomAbbr(0), "DCH");
    EXPECT_EQ(file->GetTitleDisplayRule(0), "CH,GCH -->> DCH");
    // The photo name stays behind; the settings reached the file.
    EXPECT_EQ(Target("Sire, the First").GetPhotoName(), "");
    // Reads the settings back from disk, because the checks above would also pass if the merge had
    // changed nothing but memory. The cast compares the settings part of the open data set alone.
    BreedSettings written;
    ReadSetupFile(written, folder.File("Target"), true);
    EXPECT_EQ(written, static_cast<const BreedSettings&>(*file));
}

TEST_F(DataSetImportTest, TitlesAndHeadingsMatchByTextAndNewOnesTakeFreeSlots)
{
    // The target knows CH as title 5 and Eyes as heading 1, and has room
    // for every other title and heading of the source.
    OpenBoth([](Breed_File& target) {
        // OB blocks slot 1, so GCH takes slot 2, while CH is found by its text at 5 and takes no
        // new slot. Dates must follow: 11001 goes to 5 and 11002 to 2. In the same way Eyes stays
        // heading 1 and Hips becomes 2.
        target.SetUserTitleAbbr(1, "OB");
        target.SetUserTitleName(1, "Obedience");
        target.SetUserTitleAbbr(5, "CH");
        target.SetUserTitleName(5, "Champion");
        target.SetMedHeading(1, "Eyes");
    });
    Import();
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(file->GetTitleAbbr(1), "OB");
    EXPECT_EQ(file->GetTitleAbbr(2), "GCH"); // the first free slot
    EXPECT_EQ(file->GetTitleName(2), "Grand Champion");
    EXPECT_EQ(file->GetTitleAbbr(5), "CH");
    EXPECT_EQ(file->GetMedHeading(1), "Eyes");
    EXPECT_EQ(file->GetMedHeading(2), "Hips");
    TDog stored = Target("Sire, the First");
    EXPECT_EQ(stored.GetTitleDate(5), 11001);                       // CH
    EXPECT_EQ(stored.GetTitleDate(2), 11002);                       // GCH
    EXPECT_EQ(stored.GetTitleDate(1), 0);                           // OB: the source has none
    EXPECT_EQ(Target("Dam \"Lady\" Grey").GetClearance(1), "OK-3"); // Eyes
    EXPECT_EQ(DataSetSummary(*file, false), DataSetSummary(*source_, false));
}

TEST_F(DataSetImportTest, TitlesWithoutRoomAreDroppedOnOkAndCancelChangesNothing)
{
    // Target titles 1..62 taken by abbreviations the source lacks: one
    // free slot for the source's 61 titles.
    const auto fill = [](Breed_File& target) {
        for (int title = 1; title <= 62; ++title)
            target.SetUserTitleAbbr(title, "X" + std::to_string(title));
        // T3 is a title the source has too. It matches by text and needs no room, so slot 63 stays
        // free for a title that is new.
        target.SetUserTitleAbbr(3, "T3");
    };
    OpenBoth(fill);
    const std::vector<std::string> before = TargetBytes();
    const BreedSettings settingsBefore = *file;
    int questions = 0;
    // Answering false gives up the import. The files, the settings in memory and the number of
    // animals must all be unchanged, and the second import below relies on that because it uses
    // the same open target.
    Import(false, [&](SetupLoss loss) {
        ++questions;
        EXPECT_EQ(loss, SetupLoss::Titles);
        return false;
    });
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(TargetBytes(), before);
    EXPECT_EQ(static_cast<const BreedSettings&>(*file), settingsBefore);
    EXPECT_EQ(file->GetNumberOfIDs(), 0);

    Import();
    EXPECT_EQ(asked, std::vector<SetupLoss>{SetupLoss::Titles});
    EXPECT_EQ(file->GetTitleAbbr(63), "CH"); // the one free slot, first come
    TDog stored = Target("Sire, the First");
    EXPECT_EQ(stored.GetTitleDate(63), 11001);
    EXPECT_EQ(stored.GetTitleDate(3), 1); // T3 matched, held without a date
    // These slots hold X1, X2, X4 and X14, titles of the target's own. A dropped title's date must
    // not land there merely because the slot numbers agree.
    for (int title : {1, 2, 4, 14})
        EXPECT_EQ(stored.GetTitleDate(title), 0) << title;
}

TEST_F(DataSetImportTest, ClearanceHeadingsWithoutRoomAskTheirOwnQuestion)
{
    OpenBoth([](Breed_File& target) {
        // Fills all six headings with texts the source lacks. Titles have room, so the clearance
        // question comes alone, and the dam's clearance is dropped instead of turning up under H1.
        for (int heading = 1; heading <= 6; ++heading)
            target.SetMedHeading(heading, "H" + std::to_string(heading));
    });
    Import();
    EXPECT_EQ(asked, std::vector<SetupLoss>{SetupLoss::Clearances});
    EXPECT_EQ(Target("Dam \"Lady\" Grey").GetClearance(1), "");
}

TEST_F(DataSetImportTest, AFailureInTheSetUpMergeLeavesTheTargetAsItWas)
{
    // With X at 62 and Y1 to Y61 below it, one slot is left and the merge has to ask. The bytes
    // are recorded only after the second Write_Setup, so they include these titles.
    OpenBoth([](Breed_File& target) { target.SetUserTitleAbbr(62, "X"); });
    for (int title = 1; title <= 61; ++title)
        file->SetUserTitleAbbr(title, "Y" + std::to_string(title));
    Write_Setup(*file);
    const std::vector<std::string> before = TargetBytes();
    const BreedSettings settingsBefore = *file;
    ScriptedProgress progress;
    // The exception comes out of the question itself, in the middle of the merge, and must reach
    // the caller. The lambda names its return type because a body that only throws would give
    // void.
    EXPECT_THROW(ImportDataSetRecords(
                     *CurrentBreedFile, *source_, folder.File("report.txt"), {},
                     [](SetupLoss) -> bool { throw std::runtime_error("injected"); }, progress),
                 std::runtime_error);
    EXPECT_EQ(TargetBytes(), before);
    EXPECT_EQ(static_cast<const BreedSettings&>(*file), settingsBefore);
}

// Values of the open set that are set stay; empty ones take the source's.
TEST(BreedSetupMergeTest, TopLevelAndForeignTitleValues)
{
    BreedSettings source;
    source.SetBreedFullName("Collie");
    source.SetThisKennelClub("CKC");
    source.SetThisCountry("CAN");
    source.SetDualReg(true);
    source.SetUserTitleAbbr(4, "FC");
    source.SetForeignDisplay("Int.");
    source.SetForeignMax(3);
    struct Case {
        const char* name;
        std::string club;
        int32_t sourceLink;
        int32_t expectedLink;
        std::string expectedClub;
    };
    // FC is title 4 in the source but lands in slot 1 of the empty target, so the link to it must
    // change from 4 to 1. A club that is set stays, while a foreign maximum of 1 still gives way
    // to the source's 3.
    for (const Case& test :
         {Case{"empty club takes the source's, link mapped", "", 4, 1, "CKC"},
          Case{"set club stays", "AKC", 4, 1, "AKC"}, Case{"source without a link", "", 0, 0, "CKC"}}) {
        source.SetForeignTitle(test.sourceLink);
        BreedSettings target;
        target.SetThisKennelClub(test.club);
        target.SetForeignMax(1);
        DataSetImportMaps maps;
        // A source link of 0 means no title and must stay 0. Reading the map for it would give 77
        // and fail the third case.
        maps.titles[0] = 77; // never read
        ASSERT_TRUE(MergeBreedSettings(target, source, maps, [](SetupLoss) { return true; })) << test.name;
        EXPECT_EQ(target.GetThisKennelClub(), test.expectedClub) << test.name;
        EXPECT_EQ(target.GetForeignTitle(), test.expectedLink) << test.name;
        EXPECT_EQ(target.GetBreedFullName(), "Collie") << test.name;
        EXPECT_TRUE(target.IsDualReg()) << test.name;
        EXPECT_EQ(target.GetForeignDisplay(), "Int.") << test.name;
        EXPECT_EQ(target.GetForeignMax(), 3) << test.name;
    }
}

TEST(BreedSetupMergeTest, ListsArriveWithoutDuplicates)
{
    BreedSettings source;
    source.SetUserTitleAbbr(1, "CH");
    source.SetUserTitleAbbr(2, "GCH");
    source.AddDescription("Sable");
    source.AddDescription("Blue merle");
    source.AddTitleDisplayRule("CH,GCH -->> DCH");
    source.AddTitleDisplayRule("CH -->> XCH");
    // Name, abbreviation and place are parallel lists, so each phantom title adds one entry to all
    // three. DCH is already in the target and CH is the abbreviation of its title 1; of the three,
    // XCH alone is added.
    for (const auto& [name, abbr] :
         {std::pair{"Dual Champion", "DCH"}, std::pair{"Other", "XCH"}, std::pair{"Champion again", "CH"}}) {
        source.AddPhantomTitle(name);
        source.AddPhantomAbbr(abbr);
        source.AddPhantomPlace("Before");
    }
    BreedSettings target;
    target.SetUserTitleAbbr(1, "CH");
    target.SetUserTitleAbbr(2, "GCH");
    target.AddDescription("Sable");
    target.AddTitleDisplayRule("CH,GCH -->> DCH");
    target.AddPhantomTitle("Dual Champion");
    target.AddPhantomAbbr("DCH");
    target.AddPhantomPlace("Before");
    DataSetImportMaps maps;
    ASSERT_TRUE(MergeBreedSettings(target, source, maps, [](SetupLoss) { return true; }));
    // Blue merle comes out first although Sable was there before it, and in quotes because of its
    // space.
    EXPECT_EQ(target.GetDescriptionText(), "\"Blue merle\",Sable");
    EXPECT_EQ(target.GetTitleDisplayRulesCount(), 2);
    EXPECT_EQ(target.GetTitleDisplayRule(1), "CH -->> XCH");
    EXPECT_EQ(target.GetPhantomAbbrText(), "DCH,XCH");
}

TEST_F(DataSetImportTest, ParentsCarryNameAndSexUntilTheirOwnRecordsArrive)
{
    // A sire stored after its son: the son's import makes the sire a record
    // of name and sex, which the sire's own record completes.
    TDog pup(*file);
    // Here `file` is still the source. The son is stored before his sire exists, so the link needs
    // a second step: recall the son, set the sire, store again.
    pup.SetName("Early Pup");
    pup.StoreData();
    const int32_t lateSire = StoreWith("Late Sire", [](TDog& dog) {
        dog.SetSex('D');
        dog.SetAKC("LS1");
    });
    pup.RecallData(pup.GetPermID());
    pup.SetSire(lateSire);
    pup.StoreData();
    OpenBoth();
    Import();
    EXPECT_EQ(DataSetSummary(*file, false), DataSetSummary(*source_, false));
    TDog stored = Target("Late Sire");
    EXPECT_EQ(stored.GetAKC(), "LS1");
    EXPECT_EQ(stored.GetSex(), SexLetters[MaleLetter]);
    // The son was stored after his sire's name-only record.
    EXPECT_LT(stored.GetPermID(), Target("Early Pup").GetPermID());
}

TEST_F(DataSetImportTest, AliasesReachTheirAnimalsOrAreReported)
{
    // "Firstie" is the target's sire's already; "Plain Pup" names another
    // animal; "Old Sire" is new; the source animal "Pupper" arrives after
    // the animal that has it as alias.
    StoreWith("Pupper", [](TDog& dog) { dog.SetAKC("P9"); });
    OpenBoth();
    // These two animals go into the target, as OpenBoth has already run; Pupper above went into
    // the source.
    StoreWith("Sire, the First", [](TDog& dog) { dog.AddAlias("Firstie"); });
    StoreWith("Other Dog", [](TDog& dog) { dog.AddAlias("Old Sire"); });
    const std::string report = Import();
    EXPECT_EQ(report, "Old Sire - Alias Record was not added\n"
                      "as an Alias for Sire, the First.\n"
                      "Old Sire is an alias in the data base for\n"
                      "Other Dog.\n"
                      "\n" +
                          std::string(75, '-') +
                          "\n\n"
                          "Pupper - Alias Record was not added\n"
                          "as an Alias for Plain Pup.\n"
                          "Pupper is an entry in main data base.\n"
                          "\n" +
                          std::string(75, '-') + "\n\n");
    // The alias both sides know is not added twice, and the two refused aliases stay with their
    // present owners.
    TDog stored = Target("Sire, the First");
    ASSERT_EQ(stored.GetAliasCount(), 1);
    EXPECT_EQ(stored.GetAliasName(0), "Firstie");
    EXPECT_EQ(Target("Plain Pup").GetAliasCount(), 0);
    EXPECT_EQ(Target("Pupper").GetAKC(), "P9");
    EXPECT_EQ(Target("Other Dog").GetAliasCount(), 1);
}

// A damaged source gives a message or a report, never a crash, and is
// never written.
TEST_F(DataSetImportTest, DamagedSourcesAreOnlyRead)
{
    CloseBreedFile(CurrentBreedFile);
    const std::vector<std::string> files = DataSetFiles(name);
    // The order must match the values of DataSetFileKind, because the restoring loop uses one
    // index for both `files` and `pristine`.
    const std::vector<std::string> pristine = {FileBytes(files[kSettingsFile]), FileBytes(files[kDataFile]),
                                               FileBytes(files[kIndexFile])};
    struct Case {
        const char* name;
        DataSetFileKind file;
        std::function<std::string(const std::string&)> damage;
    };
    const Case cases[] = {
        {"data file cut short", kDataFile, [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }},
        {"index cut inside a page", kIndexFile, [](const std::string& bytes) { return bytes.substr(0, 1000); }},
        {"settings with counts beyond their sections and overlong values", kSettingsFile,
         [](const std::string& bytes) {
             // The counts promise entries that are not there, and the title name of 5000 letters
             // and the abbreviation of 300 test how overlong values are read.
             return bytes + "\r\n[Title Rules]\r\nRule Count=9999\r\nPhantom Count=70000\r\n[Titles]\r\nTitle 1=" +
                    std::string(5000, 'W') + "\r\nAbbr 2=" + std::string(300, 'A') + "\r\n";
         }},
    };
    for (const Case& test : cases) {
        // Restores all three files first, so each case has one damaged file and not those of the
        // cases before it.
        for (size_t kind = 0; kind < pristine.size(); ++kind)
            std::ofstream(files[kind], std::ios::binary | std::ios::trunc) << pristine[kind];
        const std::string damaged = test.damage(pristine[static_cast<size_t>(test.file)]);
        // The unnamed stream is closed at the end of the statement, so the bytes are on disk
        // before the file becomes read-only.
        std::ofstream(files[test.file], std::ios::binary | std::ios::trunc) << damaged;
        std::filesystem::permissions(files[test.file], std::filesystem::perms::owner_read);
        messages.clear();
        source_ = Breed_File::InitLockedReader(name);
        CurrentBreedFile = Breed_File::Init(folder.File("Target" + std::to_string(test.file)), false, false);
        ASSERT_TRUE(CurrentBreedFile) << test.name;
        // Either outcome will do: the source opens and the import completes or gives a message, or
        // it does not open and a message says so.
        if (source_) {
            ScriptedProgress progress;
            const std::string report = folder.File("report.txt");
            const bool completed = ImportDataSetRecords(
                *CurrentBreedFile, *source_, report, {}, [](SetupLoss) { return true; }, progress);
            EXPECT_TRUE(completed || !messages.empty()) << test.name;
        } else {
            EXPECT_FALSE(messages.empty()) << test.name;
        }
        CloseBreedFile(source_);
        CloseBreedFile(CurrentBreedFile);
        // The next round must be able to write this file again. The comparison after it shows that
        // the damaged bytes were not changed, not even to repair them.
        std::filesystem::permissions(files[test.file], std::filesystem::perms::owner_all);
        EXPECT_EQ(FileBytes(files[test.file]), damaged) << test.name;
    }
}

TEST_F(DataSetImportTest, CancelStopsTheWalk)
{
    OpenBoth();
    // Naming the meter makes the script cancel it. The walk stops at the first of five animals,
    // and the empty target has room for all titles and headings, so no question is needed.
    ScriptedProgress progress("Data Set Import Progress");
    EXPECT_FALSE(ImportDataSetRecords(*CurrentBreedFile, *source_, folder.File("report.txt"), {}, {}, progress));
    EXPECT_EQ(progress.meters, std::vector<std::string>{"Data Set Import Progress / 5"});
    EXPECT_EQ(progress.positions1, std::vector<int32_t>{1});
}

} // namespace
