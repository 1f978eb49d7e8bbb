/*
 * Writes a populated data set out as a sequential set, reads it back, and checks that animals,
 * titles and reports come out as expected. Most round trips export the fixture's data set, make an
 * empty one current, import into it, then compare by exporting again or by rendering the animals
 * as text. Other tests take the alias step alone, or the archive step that unpacks a set into a
 * private folder and yields the base path an import needs. CurrentBreedFile is shared by the
 * helpers and decides what is exported and where an import lands, so the order of Export and
 * SwitchToEmptyDataSet matters.
 */
#include "exchange/free_space.h"
#include "exchange/import/import_alias.h"
#include "exchange/sequential/sequential_archive.h"
#include "exchange/sequential/sequential_export.h"
#include "exchange/sequential/sequential_import.h"
#include "exchange/sequential/sequential_title_mapping.h"
#include "exchange/sequential/sequential_title_setup.h"
#include "model/breed_file.h"
#include "model/dog.h"
#include "model/line_input_file.h"
#include "model/temp_files.h"
#include "reports/line_sink.h"
#include "tests/exchange/exchange_test_support.h"
#include "tests/exchange/quoted_texts.h"
#include "tests/exchange/scripted_progress.h"
#include "tests/exchange/sequential_fixture.h"
#include "tests/exchange/zip_bytes.h"
#include "tests/model/file_bytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <utility>

namespace {

using namespace sequential_test;

// After a switch two data sets are open: `file` still points at the original, now owned by
// original_, while CurrentBreedFile is the import's target. Code that reads `file` after a switch
// therefore sees the source and not the result.
class SequentialImportTest : public SequentialTest {
protected:
    // Writes whichever data set is current at the time of the call, so the same helper makes both
    // the source set and the copy it is compared with. The ASSERT inside ends just this helper;
    // the calling test runs on after a failure.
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
        // choices.maps is left as constructed, so callers rely on the target numbering titles and
        // headings as the set does. SwitchToEmptyDataSet provides that by copying the settings.
        SequentialImportChoices choices;
        choices.base = Out() + "set";
        choices.simulate = simulate;
        ScriptedProgress progress;
        const std::string report = Out() + "report.txt";
        // The check is an EXPECT because a fatal gtest assertion cannot be used in a function that
        // returns a value. The callback turns a refused file version into a test failure, so a
        // file that was skipped cannot pass for a quiet import.
        EXPECT_TRUE(ImportSequentialRecords(*CurrentBreedFile, report, choices, progress, [](const std::string& path) {
            ADD_FAILURE() << "wrong version: " << path;
        }));
        return FileBytes(report);
    }
    // The original data set held aside while an empty one with its
    // settings is the current one.
    void SwitchToEmptyDataSet()
    {
        // The original is moved aside before Init's result is assigned, since that assignment
        // would otherwise destroy it. Moving the pointer leaves the object at its address, which
        // keeps `file` valid.
        original_ = std::move(CurrentBreedFile);
        CurrentBreedFile = Breed_File::Init(folder.File("Empty"), false, false);
        ASSERT_TRUE(CurrentBreedFile);
        // The casts assign just the BreedSettings part: titles, headings and the like come across,
        // the animals do not. Without this the set's title numbers would point at undefined
        // titles.
        static_cast<BreedSettings&>(*CurrentBreedFile) = static_cast<const BreedSettings&>(*original_);
    }
    // Puts the original back before the base fixture's TearDown, which then finds the data set it
    // set up as the current one. The target is closed first, because the move would otherwise
    // replace it while it is still open.
    void TearDown() override
    {
        if (original_) {
            CloseBreedFile(CurrentBreedFile);
            CurrentBreedFile = std::move(original_);
        }
        SequentialTest::TearDown();
    }
    std::string OutFile(const std::string& fileName) const { return FileBytes(Out() + fileName); }

    // Null until a test makes another data set current; TearDown takes a non-null value as the
    // sign that there is something to put back.
    std::unique_ptr<Breed_File> original_;
    // The error list goes into ReportsFolder.
    std::string savedReports_ = std::exchange(ReportsFolder, temp.string());
    // Resets ReportsFolder when the fixture object is destroyed, which is after TearDown and also
    // happens when a test ends early. It has to be declared after savedReports_: members are
    // destroyed in reverse order, so the string it refers to is still alive when it is read.
    struct Restore {
        std::string& saved;
        ~Restore() { ReportsFolder = saved; }
    } restore_{savedReports_};
};

// Compares files byte for byte over two generations. "again" is the export of the imported data
// and is held against "set"; "third" follows a second import of the same set and is held against
// "again", because .da6 already differs between "set" and "again".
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
            // The merge fills an empty data set's comment lines in order.
            EXPECT_NE(OutFile("again.da6").find("\r\nDaughter,Quiet,\"Said \"\", then left\",Last,\r\n"),
                      std::string::npos)
                << OutFile("again.da6");
            continue;
        }
        EXPECT_EQ(OutFile("again" + suffix), OutFile("set" + suffix)) << suffix;
    }
    // The animals are all present by now, and importing equal data must leave the report
    // completely empty, not just free of errors.
    EXPECT_EQ(Import(), "") << "no conflict, nothing reported";
    Export("third");
    EXPECT_EQ(OutFile("third.da1"), OutFile("again.da1"));
    EXPECT_EQ(OutFile("third.da6"), OutFile("again.da6"));
}

// Answers "stop" once it was told of `lines` lines.
class StopAfterLines : public ScriptedProgress {
public:
    explicit StopAfterLines(size_t lines) : lines_(lines) {}
    bool SetPosition1(int32_t position) override
    {
        // The base has to take the position before the size is compared, so that the present line
        // counts. With lines_ at 10, nine calls answer true and the tenth answers false.
        ScriptedProgress::SetPosition1(position);
        return positions1.size() < lines_;
    }

private:
    size_t lines_;
};

// Cancelling makes the import return false but does not undo it: what the first three files
// brought stays in the data set. The stop count is worked out from the exported files, so it
// follows the fixture when animals or fields are added.
TEST_F(SequentialImportTest, CancelAfterTheThirdFileLeavesTheOthersUnread)
{
    Export("set");
    SwitchToEmptyDataSet();
    size_t lines = 0;
    for (const char* extension : {"da1", "da2", "da3"}) {
        LineInputFile input(Out() + "set." + extension);
        for (std::string line; input.ReadLine(line);)
            ++lines;
        // These two leading lines are not reported as progress, so leaving them in the count would
        // stop the import later, inside a following file.
        lines -= 2; // heading and version
    }
    SequentialImportChoices choices;
    choices.base = Out() + "set";
    StopAfterLines progress(lines);
    EXPECT_FALSE(ImportSequentialRecords(*CurrentBreedFile, Out() + "report.txt", choices, progress, {}));
    TDog imported(*CurrentBreedFile);
    ASSERT_TRUE(imported.RecallData("Dam \"Lady\" Grey"));
    EXPECT_EQ(imported.GetCountry(25), "C25") << ".da3 was read";
    EXPECT_EQ(imported.GetClearance(1), "") << ".da5 was not";
    ASSERT_TRUE(imported.RecallData("Daughter"));
    // Joining the three texts checks in one comparison that all of them are empty; the fixture's
    // daughter has a value in each.
    EXPECT_EQ(imported.GetBreeder(1) + imported.GetCommentLine(1) + imported.GetNotation(1), "");
}

// Six calls give four report entries. An alias is refused when another animal has it, when it is
// the name of an animal, or when its owner is not found, which includes an empty owner name. The
// other two calls succeed without a word in the report.
TEST_F(SequentialImportTest, AliasLinesAttachOrReport)
{
    MemoryLineSink report;
    TDog owner(*file);
    ImportAliasLine(owner, "Daughter", "Firstie", report);
    ImportAliasLine(owner, "Daughter", "Plain Pup", report);
    ImportAliasLine(owner, "Nobody", "Ghost", report);
    ImportAliasLine(owner, "", "Ghost", report);
    // The animal already has this alias, so the line is accepted silently; compare "Firstie"
    // above, which is reported because it was meant for a different animal.
    ImportAliasLine(owner, "Sire, the First", "Old Sire", report);
    ImportAliasLine(owner, "Daughter", "Little One", report);
    const std::string separator = "\n---------------------------------------------------------------------------\n\n";
    EXPECT_EQ(report.Text(), "Firstie - Alias Record was not added\nas an Alias for Daughter.\n"
                             "Firstie is an alias in the data base for\nSire, the First.\n" +
                                 separator +
                                 "Plain Pup - Alias Record was not added\nas an Alias for Daughter.\n"
                                 "Plain Pup is an entry in main data base.\n" +
                                 separator +
                                 "Ghost - Alias Record was not added\nas an Alias for Nobody.\n"
                                 "Nobody is not entered in main data base.\n" +
                                 separator +
                                 "Ghost - Alias Record was not added\nas an Alias for .\n"
                                 " is not entered in main data base.\n" +
                                 separator);
    // A second TDog reads the record back from the data set, which shows that the alias was stored
    // and not merely held in `owner`. The daughter starts without aliases, so a count of 1 also
    // proves that the refused ones were not attached.
    TDog stored(*file);
    ASSERT_TRUE(stored.RecallData(daughter));
    EXPECT_TRUE(stored.IsAlias("Little One"));
    EXPECT_EQ(stored.GetAliasCount(), 1);
}

TEST_F(SequentialImportTest, ASimulationEndsItsReportSoAndSkipsWrongVersions)
{
    Export("set");
    std::string bytes = OutFile("set.da3");
    // Both version texts are 11 characters long, so the rest of the file keeps its position. If
    // the export wrote another version text, find would give npos and replace would throw, ending
    // the test instead of letting it pass unnoticed.
    bytes.replace(bytes.find("Version 4.1"), 11, "Version 1.0");
    // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
    // before the import opens the file. Binary mode keeps the line ends as they were exported.
    std::ofstream(Out() + "set.da3", std::ios::binary) << bytes;
    std::filesystem::remove(Out() + "set.da7");
    SequentialImportChoices choices;
    choices.base = Out() + "set";
    choices.simulate = true;
    std::vector<std::string> refused;
    ScriptedProgress progress;
    ASSERT_TRUE(ImportSequentialRecords(*CurrentBreedFile, Out() + "report.txt", choices, progress,
                                        [&](const std::string& path) { refused.push_back(path); }));
    // Just the file with the altered version reaches the callback. The removed .da7 is passed over
    // without a call, and neither file makes the import return false.
    EXPECT_EQ(refused, std::vector<std::string>{Out() + "set.da3"});
    EXPECT_TRUE(OutFile("report.txt")
                    .ends_with("End of Simulation ErrorFile\n\n"
                               "---------------------------------------------------------------------------\n\n"))
        << OutFile("report.txt");
}

} // namespace

namespace {

using exchange_test::RunCommand;
using exchange_test::ShellQuoted;

// Of the names in this archive just Good.da0 and Good.da1 form a set. The others carry a folder or
// an absolute path, have a longer extension, have nothing before the extension, or, like link.da1,
// are marked in their Unix mode bits as a symbolic link.
TEST_F(SequentialImportTest, ListsOnlyBareSetsOfAnArchiveAndUnpacksThemPrivately)
{
    SKIP_WITHOUT_TOOL("python3");
    const std::string archivePath = Out() + "hostile.zip";
    std::string output;
    ASSERT_EQ(
        RunCommand("python3 -c " +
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
    // The unpacked files are named "set" whatever the set is called in the archive, and base is
    // their common path without an extension, ready for SequentialImportChoices::base.
    EXPECT_EQ(base, unpacked.Path() + "set");
    EXPECT_EQ(Names(unpacked.Path()), (std::vector<std::string>{"set.da0", "set.da1"}));
    // The export folder lies directly inside `folder`, so "../x.da1" resolved from the archive's
    // own place would land here.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "x.da1"));
}

TEST_F(SequentialImportTest, APasswordSetUnpacksWithItsPasswordOnly)
{
    SequentialExportChoices choices;
    choices.archive = true;
    choices.password = "pw";
    ScriptedProgress progress;
    ASSERT_EQ(WriteSequentialSet(*file, Out() + "Shelties.zip", choices, progress, {}),
              SequentialExportOutcome::Written);
    ZipArchive archive(Out() + "Shelties.zip");
    ASSERT_TRUE(archive.Read().Done());
    // The set inside the archive is named after the archive file: Shelties.zip holds "Shelties".
    EXPECT_EQ(SequentialSetsIn(archive), std::vector<std::string>{"Shelties"});
    const PrivateTempFolder unpacked("Seq");
    std::string base;
    EXPECT_EQ(ExtractSequentialSet(archive, "Shelties", "wrong", unpacked.Path(), {}, base).outcome,
              ZipOutcome::WrongPassword);
    // A wrong password must leave nothing behind, not even a partly written member. That is also
    // why the next attempt can use the same folder and count its files.
    EXPECT_TRUE(Names(unpacked.Path()).empty());
    ASSERT_TRUE(ExtractSequentialSet(archive, "Shelties", "pw", unpacked.Path(), {}, base).Done());
    // choices.records keeps its default here, unlike the exports that set it to {true, true}, so
    // this number is tied to that default.
    EXPECT_EQ(Names(unpacked.Path()).size(), 7u);
}

// The members' recorded sizes together must fit the folder's free space:
// a set that does not is refused before a byte is written.
TEST_F(SequentialImportTest, ASetLargerThanTheFreeSpaceIsRefusedUnwritten)
{
    const std::string line(60, 'x');
    zip_bytes::Member huge{.name = "Huge.da1", .data = line, .deflate = false};
    // The member really holds 60 bytes but its record claims 2^30. The refusal therefore has to
    // come from the recorded size, before the data is looked at.
    huge.recordedSize = uint32_t{1} << 30;
    const std::string archivePath = Out() + "sets.zip";
    std::ofstream(archivePath, std::ios::binary)
        << zip_bytes::Build({huge, {.name = "Pair.da0", .data = line}, {.name = "Pair.da1", .data = line}});
    ZipArchive archive(archivePath);
    ASSERT_TRUE(archive.Read().Done());
    // Huge claims 1,073,741,824 bytes against 1,048,576 free. Pair has two members of 60 bytes,
    // 120 together: 119 free is one too few, while exactly 120 is enough, which fixes the
    // comparison at the boundary and shows that the sizes are added up.
    const struct {
        const char* set;
        uint64_t free;
        bool unpacked;
    } cases[] = {
        {"Huge", 1 << 20, false},
        {"Pair", 119, false},
        {"Pair", 120, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.set) + " into " + std::to_string(c.free) + " bytes");
        // A new folder for each case keeps the files of one case out of the listing of the next.
        const PrivateTempFolder unpacked("Seq");
        ReportFreeSpace(c.free);
        std::string base;
        const ZipResult result = ExtractSequentialSet(archive, c.set, {}, unpacked.Path(), {}, base);
        // The pretended free space is withdrawn straight after the call and ahead of the checks,
        // so that it does not carry over into later code or other tests.
        ReportFreeSpace(std::nullopt);
        EXPECT_EQ(result.Done(), c.unpacked) << result.message;
        if (c.unpacked) {
            EXPECT_EQ(Names(unpacked.Path()), (std::vector<std::string>{"set.da0", "set.da1"}));
            continue;
        }
        EXPECT_EQ(result.outcome, ZipOutcome::Refused);
        EXPECT_EQ(result.message, "The sequential files " + std::string(c.set) + " do not fit into the " +
                                      std::to_string(c.free) + " bytes free in " + unpacked.Path() + ".");
        EXPECT_TRUE(Names(unpacked.Path()).empty());
    }
}

} // namespace

namespace {

// The index into maps.titles and fileTitleAbbrs is the title's number in the file. In the fixture
// two animals have a date for title 20, 1 for the dam and 12345 for the daughter, yet the report
// must hold a single entry; comparing the whole text proves that.
TEST_F(SequentialImportTest, DatesOfADroppedTitleAreReportedOnceAndNotImported)
{
    Export("set");
    SwitchToEmptyDataSet();
    SequentialImportChoices choices;
    choices.base = Out() + "set";
    choices.maps.titles[20] = kUnmapped; // the dam's and the daughter's
    choices.fileTitleAbbrs[20] = "T20";
    ScriptedProgress progress;
    ASSERT_TRUE(ImportSequentialRecords(*CurrentBreedFile, Out() + "report.txt", choices, progress, {}));
    EXPECT_EQ(OutFile("report.txt"), "Title 20 (T20) of the sequential files has no place in this data set:\n"
                                     "its dates were not imported.\n\n"
                                     "---------------------------------------------------------------------------\n\n");
    TDog daughterImported(*CurrentBreedFile);
    ASSERT_TRUE(daughterImported.RecallData("Daughter"));
    EXPECT_EQ(daughterImported.GetTitleDate(20), 0);
}

} // namespace

namespace {

// An animal as text, by what its data set calls things: parents by name,
// title dates by abbreviation, clearances by heading, lists without their
// empty places; identifiers and the revision date aside.
std::string ImportFields(TDog& dog)
{
    const Breed_File& set = dog.DataSet();
    std::ostringstream out;
    // Identifiers may differ between two data sets, so a parent is shown by name. The lookup uses
    // a TDog of its own, because recalling into `dog` would replace the animal being printed. No
    // parent, or one that cannot be recalled, gives an empty text.
    const auto parent = [&](int32_t identifier) {
        TDog other(dog.DataSet());
        return identifier > 0 && other.RecallData(identifier) ? other.GetName() : std::string();
    };
    // Title date 0 is printed here because the title loop below starts at 1. The int{} makes the
    // reliability print as a number even if its type is one that a stream writes as a character.
    out << dog.GetName() << "|" << dog.GetAKC() << "|" << dog.GetSex() << "|" << dog.GetBirthDate() << "|"
        << dog.GetDeathDate() << "|" << dog.GetCauseDeath() << "|sire " << parent(dog.GetSire()) << "|dam "
        << parent(dog.GetDam()) << "|" << dog.GetTitleDate(0) << "|" << int{dog.GetReliability()} << "|"
        << dog.GetOtherBody() << "|" << dog.GetOtherReg() << "|" << dog.GetICountry() << "|" << dog.GetRegNumber()
        << "|" << dog.GetDescription() << "|" << dog.GetMicroChip() << "|" << dog.GetDNAIdent() << "|"
        << dog.GetPhotoName() << "\n";
    // A date of a title without an abbreviation has no title to land on.
    std::map<std::string, PubDate> titles;
    // The map sorts by abbreviation, so CH prints in the same place whether its number is 1, 61 or
    // 63. In the fixture the skipped dates are the dam's 12062 and 12063 on titles 62 and 63.
    for (int32_t title = 1; title <= kBreedTitles; ++title) {
        if (dog.GetTitleDate(title) != 0 && !set.GetTitleAbbr(title).empty())
            titles[set.GetTitleAbbr(title)] = dog.GetTitleDate(title);
    }
    for (const auto& [abbr, date] : titles)
        out << abbr << "=" << date << " ";
    out << "\n";
    std::map<std::string, std::string> clearances; // a set may number its headings otherwise
    for (int32_t heading = 1; heading <= kMedicalHeadings; ++heading) {
        if (!dog.GetClearance(heading).empty())
            clearances[set.GetMedHeading(heading)] = dog.GetClearance(heading);
    }
    for (const auto& [heading, clearance] : clearances)
        out << heading << "=" << clearance << " ";
    out << "\n";
    const auto list = [&](const char* name, int32_t count, auto get) {
        out << name << ":";
        for (int32_t which = 1; which <= count; ++which) {
            if (const std::string text = get(which); !text.empty())
                out << " " << text;
        }
        out << "\n";
    };
    list("countries", 25, [&](int32_t which) { return dog.GetCountry(which); });
    list("breeders", 4, [&](int32_t which) { return dog.GetBreeder(which); });
    list("owners", 4, [&](int32_t which) { return dog.GetOwner(which); });
    list("comments", 4, [&](int32_t which) { return dog.GetCommentLine(which); });
    list("notations", 30, [&](int32_t which) { return dog.GetNotation(which); });
    // Aliases are numbered from 0 while the other lists start at 1, hence the subtraction.
    list("aliases", dog.GetAliasCount(), [&](int32_t which) { return dog.GetAliasName(which - 1); });
    return out.str();
}

// Every animal of `set` by name.
std::map<std::string, std::string> Animals(Breed_File& set)
{
    std::map<std::string, std::string> animals;
    TDog dog(set);
    // Identifiers can have gaps: the deleted animal's fails to recall and is passed over. The
    // result is keyed by name, so two animals of the same name would leave one entry; the
    // fixture's names all differ.
    for (int32_t identifier = 1; identifier <= set.GetNumberOfIDs(); ++identifier) {
        if (dog.RecallData(identifier))
            animals[dog.GetName()] = ImportFields(dog);
    }
    return animals;
}

// The data set's defined titles by abbreviation: name and place.
std::map<std::string, std::string> Titles(const BreedSettings& settings)
{
    std::map<std::string, std::string> titles;
    // Only a title with an abbreviation counts as defined. The fixture's title 1 gives "CH" with
    // "Champion 1", the place being 1 % 4, and title 4 gives "T4" with "Title 4 0".
    for (int32_t title = 1; title <= kBreedTitles; ++title) {
        if (!settings.GetTitleAbbr(title).empty())
            titles[settings.GetTitleAbbr(title)] =
                settings.GetTitleName(title) + " " + std::to_string(settings.GetTitlePlace(title));
    }
    return titles;
}

// Takes one set through four routes into a new data set and expects the same animals each time.
// The comparison is by name and abbreviation because title numbers may change on the way.
TEST_F(SequentialImportTest, ASetReadIntoAnotherDataSetGivesTheSameAnimalsByName)
{
    const std::map<std::string, std::string> original = Animals(*file);
    const std::map<std::string, std::string> originalTitles = Titles(*file);
    SequentialExportChoices loose;
    loose.records = {true, true};
    ScriptedProgress progress;
    ASSERT_EQ(WriteSequentialSet(*file, Out() + "set", loose, progress, {}), SequentialExportOutcome::Written);
    SequentialExportChoices packed = loose;
    packed.archive = true;
    packed.password = "pw";
    ASSERT_EQ(WriteSequentialSet(*file, Out() + "packed.zip", packed, progress, {}), SequentialExportOutcome::Written);
    // Without the zip tool the third case gets an empty archive name and falls back to the loose
    // set, so it still runs but repeats the first case.
    const bool infoZip = exchange_test::HaveTool("zip");
    if (infoZip) {
        std::string output;
        ASSERT_EQ(exchange_test::RunCommand("cd " + exchange_test::ShellQuoted(Out()) +
                                                " && zip -q -P pw infozip.zip set.da0 set.da1 set.da2 set.da3 set.da4 "
                                                "set.da5 set.da6 set.da7",
                                            &output),
                  0)
            << output;
    }
    // Our titles in reverse order, for a data set that numbers them otherwise.
    BreedSettings reversed = *file;
    // Title n moves to 62 - n: 1 goes to 61, 61 to 1, and 31 stays. The values are read from
    // `file` and not from the copy, so no title is overwritten before it has been read.
    for (int32_t title = 1; title <= 61; ++title) {
        reversed.SetUserTitleAbbr(62 - title, file->GetTitleAbbr(title));
        reversed.SetUserTitleName(62 - title, file->GetTitleName(title));
        reversed.SetUserTitlePlace(62 - title, file->GetTitlePlace(title));
    }
    const struct {
        const char* name;
        std::string archive; // empty: the loose set
        bool reorder;        // the target numbers our titles otherwise and takes no update
    } cases[] = {
        {"loose, into an empty data set taking every title", "", false},
        {"our password archive", "packed.zip", false},
        {"an archive of zip -P", infoZip ? "infozip.zip" : "", false},
        {"loose, into a data set with the same titles in another order", "", true},
    };
    int target = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string base = Out() + "set";
        // Declared outside the if so that the unpacked folder lasts until the import below has
        // read it. ExtractSequentialSet replaces base with the path in that folder.
        std::optional<PrivateTempFolder> unpacked;
        if (!c.archive.empty()) {
            ZipArchive archive(Out() + c.archive);
            ASSERT_TRUE(archive.Read().Done());
            unpacked.emplace("Seq");
            ASSERT_TRUE(ExtractSequentialSet(archive, SequentialSetsIn(archive).at(0), "pw", unpacked->Path(), {}, base)
                            .Done());
        }
        // In the first round the current data set is the original and is set aside; in later
        // rounds it is the previous target and is closed. Either way original_ holds the original
        // from then on, and TearDown can restore it wherever the test stops.
        if (CurrentBreedFile.get() != file)
            CloseBreedFile(CurrentBreedFile);
        else
            original_ = std::move(CurrentBreedFile);
        CurrentBreedFile = Breed_File::Init(folder.File("Target" + std::to_string(++target)), false, false);
        ASSERT_TRUE(CurrentBreedFile);
        if (c.reorder)
            static_cast<BreedSettings&>(*CurrentBreedFile) = reversed;
        // Confirms the starting point: a new data set defines no titles, so those found after the
        // import came from the set, except in the reordered case.
        ASSERT_EQ(Titles(*CurrentBreedFile).empty(), !c.reorder);

        SequentialImportChoices choices;
        choices.base = base;
        const MappingUpdate update = c.reorder ? MappingUpdate::None : MappingUpdate::All;
        // The .da0 file is read, matched against the target's settings, and the outcome put into
        // choices.maps, so this has to come before the import. With All the target also takes over
        // the set's titles; with None it keeps its own.
        ChooseMapping(SetUpMapping(ReadTitleSetup(ReadTitleSetupLines(base + ".da0")), *CurrentBreedFile), update,
                      update, *CurrentBreedFile, choices);
        ASSERT_TRUE(ImportSequentialRecords(*CurrentBreedFile, Out() + "report.txt", choices, progress, {}));
        // The dam's dates of our two undefined titles are all that stays out.
        const std::string separator =
            "\n---------------------------------------------------------------------------\n\n";
        EXPECT_EQ(
            OutFile("report.txt"),
            "Title 62 () of the sequential files has no place in this data set:\nits dates were not imported.\n" +
                separator +
                "Title 63 () of the sequential files has no place in this data set:\nits dates were not imported.\n" +
                separator);
        EXPECT_EQ(Titles(*CurrentBreedFile), originalTitles);
        if (!c.reorder) {
            // CH is title 1 in the file but 63 here, so the comparison below passes only if the
            // dates were moved along with their titles.
            EXPECT_EQ(CurrentBreedFile->GetTitleAbbr(63), "CH") << "file title 1 faces the last title";
        }
        EXPECT_EQ(Animals(*CurrentBreedFile), original);
    }
}

} // namespace

namespace {

TEST_F(SequentialImportTest, TextsHoldingQuotesAndCommasComeBackUnchanged)
{
    // Name, alias and the other texts hold the separator and the quote character themselves. The
    // alias even has two quotes in a row, which must come back as two, although an escaped quote
    // in the file is also written as a pair.
    StoreWith(R"(HRH, "THEODORE", INFINITE REGNANT)", [&](TDog& dog) {
        dog.SetSire(sire);
        dog.SetDam(dam);
        dog.AddAlias(R"(Teddy "T", the "" Bear)");
        exchange_test::FillTextsWithQuotes(dog);
    });
    // Taken after the new animal is stored, so that it is part of the expected result. Rendered
    // animals are compared instead of files because comment lines may close up on import.
    const std::map<std::string, std::string> original = Animals(*file);
    Export("set");
    SwitchToEmptyDataSet();
    const std::string report = Import();
    EXPECT_EQ(report.find("Error"), std::string::npos) << report;
    EXPECT_EQ(Animals(*CurrentBreedFile), original);
}

} // namespace

namespace {

// The search resumes one character after each match, so overlapping matches count: "aa" occurs
// twice in "aaa".
size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1))
        ++count;
    return count;
}

// Titles and headings are treated differently when the target has no counterpart: GCH lands on an
// undefined title and its dates are kept with a notice, while the Thyroid clearances are left out.
TEST_F(SequentialImportTest, WhatFindsNoPlaceOrAnUndefinedOneIsReportedOnce)
{
    Export("set");
    SwitchToEmptyDataSet();
    // Changes the settings copied from the original before the mapping is set up: title 2 loses
    // its definition, heading 4 goes from empty to DNA and heading 6 from Thyroid to Patella. The
    // mapping must see these settings, so the order matters.
    CurrentBreedFile->SetUserTitleAbbr(2, "");
    CurrentBreedFile->SetUserTitleName(2, "");
    int heading = 0;
    for (const char* text : {"Hips", "Elbows", "Eyes", "DNA", "Heart", "Patella"})
        CurrentBreedFile->SetMedHeading(++heading, text);
    SequentialImportChoices choices;
    choices.base = Out() + "set";
    ChooseMapping(SetUpMapping(ReadTitleSetup(ReadTitleSetupLines(choices.base + ".da0")), *CurrentBreedFile),
                  MappingUpdate::None, MappingUpdate::None, *CurrentBreedFile, choices);
    ScriptedProgress progress;
    ASSERT_TRUE(ImportSequentialRecords(*CurrentBreedFile, Out() + "report.txt", choices, progress, {}));
    const std::string report = OutFile("report.txt");

    // The number is taken from the mapping instead of being assumed to be 2. It must be above 0 to
    // be used as a title below, hence the ASSERT.
    const int32_t grand = choices.maps.titles[2];
    ASSERT_GT(grand, 0);
    EXPECT_EQ(CurrentBreedFile->GetTitleAbbr(grand), "");
    TDog imported(*CurrentBreedFile);
    ASSERT_TRUE(imported.RecallData("Sire, the First"));
    EXPECT_EQ(imported.GetTitleDate(grand), 11002) << "the dates are kept";
    // The line end belongs to the searched text: without it title 2 would also match a line about
    // title 20.
    EXPECT_EQ(Occurrences(report, "GCH: dates stored on undefined title " + std::to_string(grand) + "\n"), 1U)
        << report;

    // Heading 6 exists on both sides under different texts, so going by number would file OK-6
    // under Patella. Heart is heading 5 on both sides and keeps its clearance.
    ASSERT_TRUE(imported.RecallData("Dam \"Lady\" Grey"));
    EXPECT_EQ(imported.GetClearance(6), "") << "Thyroid is not stored as Patella";
    EXPECT_EQ(imported.GetClearance(5), "OK-5");
    EXPECT_EQ(Occurrences(report, "Heading 6 (Thyroid) of the sequential files has no place in this data set:\n"
                                  "its clearances were not imported.\n"),
              1U)
        << report;
}

} // namespace
