/*
 * Checks the reader of the sequential exchange files against the writer and against hand-made
 * input. The round-trip tests export the fixture's data set as files named set in the folder
 * Out(), parse one file at a time line by line into a SequentialIncoming, and compare that with
 * the animals looked up in the data set. An export must therefore run before a file of the set is
 * read. The other tests hand record lines, version lines, small files and title set-up lines
 * straight to the reading functions, to pin what malformed or missing input gives.
 */
#include "exchange/sequential/sequential_export.h"
#include "exchange/sequential/sequential_input_file.h"
#include "exchange/sequential/sequential_record_reader.h"
#include "exchange/sequential/sequential_title_setup.h"
#include "tests/exchange/scripted_progress.h"
#include "tests/exchange/sequential_fixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace sequential_test;

class SequentialReaderTest : public SequentialTest {
protected:
    // Each record line of the set's file `number` read with `maps`.
    std::vector<std::string> ReadEach(int number, const std::function<void(SequentialIncoming&)>& check,
                                      const SequentialMaps& maps = SequentialMaps::Identity())
    {
        SequentialInputFile input(Out() + "set." + kSequentialExtensions[number]);
        // EXPECT rather than ASSERT, because the fatal form needs a function returning void and
        // this one returns the names.
        EXPECT_EQ(input.GetState(), SequentialInputFile::State::Open);
        std::vector<std::string> names;
        // One object serves all lines of the file, so check has to compare or copy what it needs
        // before the next line is read into it. The reuse also lets a value left over from the
        // previous line show up as a mismatch.
        SequentialIncoming incoming(*file);
        for (std::string line; input.ReadNextLine(line);) {
            ReadSequentialRecord(number, line, maps, TextCase::AsIs, incoming);
            names.push_back(incoming.animal.GetName());
            check(incoming);
        }
        return names;
    }
    TDog Stored(const std::string& animalName)
    {
        // A failed lookup is recorded as a test failure but still returns a dog, so the caller's
        // comparisons run on against whatever it holds.
        TDog dog(*file);
        EXPECT_TRUE(dog.RecallData(animalName)) << animalName;
        return dog;
    }
    void Export()
    {
        SequentialExportChoices choices;
        choices.records = {true, true};
        ScriptedProgress progress;
        // A failed ASSERT here leaves only this method; the calling test goes on to its next line.
        ASSERT_EQ(WriteSequentialSet(*file, Out() + "set", choices, progress, {}), SequentialExportOutcome::Written);
    }
};

TEST_F(SequentialReaderTest, ReadsBackWhatTheExportWrote)
{
    Export();
    EXPECT_EQ(ReadEach(AnimalFile,
                       [&](SequentialIncoming& in) {
                           // The name read from the file is the key back to the stored animal, so
                           // a damaged name fails in the lookup before the fields are compared.
                           const TDog stored = Stored(in.animal.GetName());
                           EXPECT_EQ(in.animal.GetAKC(), stored.GetAKC());
                           EXPECT_EQ(in.animal.GetSex(), stored.GetSex());
                           EXPECT_EQ(in.animal.GetBirthDate(), stored.GetBirthDate());
                           // The animal file carries title dates 0 to 14; those of 15 to 63 are
                           // compared below from the second supplemental file.
                           for (int32_t title = 0; title <= 14; ++title)
                               EXPECT_EQ(in.animal.GetTitleDate(title), stored.GetTitleDate(title)) << title;
                           EXPECT_EQ(in.animal.GetReliability(), stored.GetReliability());
                           EXPECT_EQ(in.animal.GetOtherBody() + in.animal.GetOtherReg() + in.animal.GetMicroChip() +
                                         in.animal.GetDNAIdent() + in.animal.GetPhotoName(),
                                     stored.GetOtherBody() + stored.GetOtherReg() + stored.GetMicroChip() +
                                         stored.GetDNAIdent() + stored.GetPhotoName());
                           // The file names a parent where the data set holds its identifier. A
                           // stored sire 3 is looked up as "#3" and its name compared; identifier
                           // 0 means no parent and must read back as an empty name.
                           EXPECT_EQ(in.sire.GetName(),
                                     stored.GetSire() ? Stored("#" + std::to_string(stored.GetSire())).GetName() : "");
                           EXPECT_EQ(in.dam.GetName(),
                                     stored.GetDam() ? Stored("#" + std::to_string(stored.GetDam())).GetName() : "");
                           // The reader marks a named sire as male by itself, since the parent's
                           // sex follows from its role.
                           if (!in.sire.GetName().empty()) {
                               EXPECT_EQ(in.sire.GetSex(), SexLetters[MaleLetter]);
                           }
                       }),
              (std::vector<std::string>{"Dam \"Lady\" Grey", "Daughter", "Plain Pup", "Sire, the First"}));
    // The alias file has a line for each alias, so an animal with two of them comes up twice, as
    // "Sire, the First" does.
    std::vector<std::string> aliases;
    ReadEach(AliasFile, [&](SequentialIncoming& in) { aliases.push_back(in.animal.GetName() + "=" + in.alias); });
    EXPECT_EQ(aliases,
              (std::vector<std::string>{"Plain Pup=Pupper", "Sire, the First=Firstie", "Sire, the First=Old Sire"}));
    ReadEach(ForeignTitleFile, [&](SequentialIncoming& in) {
        for (int32_t country = 1; country <= 25; ++country)
            EXPECT_EQ(in.animal.GetCountry(country), Stored(in.animal.GetName()).GetCountry(country));
    });
    ReadEach(SupplementalFile1, [&](SequentialIncoming& in) {
        const TDog stored = Stored(in.animal.GetName());
        // The comma inside the description has to survive as text and not start a new field.
        EXPECT_EQ(in.animal.GetDescription(), "Sable, white collar");
        EXPECT_EQ(in.animal.GetDeathDate(), stored.GetDeathDate());
        for (int32_t line = 1; line <= 4; ++line)
            EXPECT_EQ(in.animal.GetBreeder(line) + in.animal.GetOwner(line),
                      stored.GetBreeder(line) + stored.GetOwner(line));
        EXPECT_EQ(in.animal.GetICountry() + in.animal.GetRegNumber() + in.animal.GetCauseDeath(), "GBKC9Old age");
    });
    ReadEach(SupplementalFile2, [&](SequentialIncoming& in) {
        const TDog stored = Stored(in.animal.GetName());
        for (int32_t clearance = 1; clearance <= 6; ++clearance)
            EXPECT_EQ(in.animal.GetClearance(clearance), stored.GetClearance(clearance));
        for (int32_t title = 15; title <= 63; ++title)
            EXPECT_EQ(in.animal.GetTitleDate(title), stored.GetTitleDate(title)) << title;
    });
    ReadEach(CommentFile, [&](SequentialIncoming& in) {
        EXPECT_EQ(in.animal.GetCommentLine(1), "Quiet");
        // The text holds both a quote and a comma, the two characters that the line format itself
        // uses, so this line fails if quoting is not undone.
        EXPECT_EQ(in.animal.GetCommentLine(2), "Said \", then left");
    });
    std::vector<std::string> notations;
    ReadEach(NotationFile, [&](SequentialIncoming& in) { notations.push_back(in.animal.GetNotation(1)); });
    EXPECT_EQ(notations, (std::vector<std::string>{"Shown 2001", "Bred, twice"}));
}

TEST_F(SequentialReaderTest, MapsSendDatesAndClearancesElsewhereOrNowhere)
{
    Export();
    SequentialMaps maps = SequentialMaps::Identity();
    // File title 20 is sent to place 63. File title 63 has to be unmapped in turn, or two file
    // titles would share that place. The headings below are rerouted the same way, from 1 to 6.
    maps.titles[20] = 63;
    maps.titles[63] = kUnmapped;
    maps.headings[1] = 6;
    maps.headings[6] = kUnmapped;
    ReadEach(
        SupplementalFile2,
        [&](SequentialIncoming& in) {
            // Leaves only this record; the reading goes on with the next line.
            if (in.animal.GetName() != "Daughter")
                return;
            EXPECT_EQ(in.animal.GetTitleDate(63), 12345);
            EXPECT_EQ(in.animal.GetTitleDate(20), 0);
        },
        maps);
    ReadEach(
        SupplementalFile2,
        [&](SequentialIncoming& in) {
            if (in.animal.GetName() != "Dam \"Lady\" Grey")
                return;
            // Clearances follow the headings map: the text of file clearance 1 is stored as
            // clearance 6, and clearance 1 stays empty because nothing is sent there.
            EXPECT_EQ(in.animal.GetClearance(6), "OK-1");
            EXPECT_EQ(in.animal.GetClearance(1), "");
            EXPECT_EQ(in.animal.GetTitleDate(63), 1) << "file title 20's date; file title 63 leads nowhere";
            EXPECT_EQ(in.animal.GetTitleDate(20), 0);
        },
        maps);
}

TEST_F(SequentialReaderTest, DatesWithZeroMonthOrDayAndOtherFields)
{
    // Shared by all the lines below. The rows with a real date come first, so the later kNoDate
    // rows also prove that an unreadable date clears the one before it.
    SequentialIncoming in(*file);
    // Dates are year, month and day in eight digits. A month or day of 00 counts as 1, so 19900500
    // gives 1 May 1990, while a wrong length, month 13 or letters give kNoDate.
    const struct {
        const char* field;
        STDate date;
    } cases[] = {
        {"19900000", EncodeDayNumber(1, 1, 1990, 0)},
        {"19900500", EncodeDayNumber(1, 5, 1990, 0)},
        {"19900015", EncodeDayNumber(15, 1, 1990, 0)},
        {"", kNoDate},
        {"1990", kNoDate},
        {"19901345", kNoDate},
        {"abcdefgh", kNoDate},
    };
    for (const auto& c : cases) {
        // The line ends right after the birth date, so all later fields are missing.
        ReadSequentialRecord(AnimalFile, std::string("Dog,,M,") + c.field, SequentialMaps::Identity(), TextCase::AsIs,
                             in);
        EXPECT_EQ(in.animal.GetBirthDate(), c.date) << c.field;
        EXPECT_EQ(in.animal.GetSex(), SexLetters[MaleLetter]);
        EXPECT_EQ(in.animal.GetReliability(), 0) << "a missing field reads as empty, a number as 0";
    }
    // Counting from 0, fields 6 to 20 are title dates 0 to 14 and field 21 is the reliability. The
    // empty sex field must also replace the male letter left by the loop above.
    ReadSequentialRecord(AnimalFile, "shown dog,,,,,,x,-3,70000,,,,,,,,,,,,,257", SequentialMaps::Identity(),
                         TextCase::Proper, in);
    EXPECT_EQ(in.animal.GetName(), "Shown Dog");
    EXPECT_EQ(in.animal.GetSex(), SexLetters[UnknownLetter]);
    EXPECT_EQ(in.animal.GetTitleDate(0), 0) << "not a number";
    EXPECT_EQ(in.animal.GetTitleDate(1), -3);
    // The expected number goes through the same cast, so the check holds whatever the width of
    // PubDate.
    EXPECT_EQ(in.animal.GetTitleDate(2), static_cast<PubDate>(70000));
    // 257 is 256 + 1, so its low byte is 1.
    EXPECT_EQ(in.animal.GetReliability(), 1) << "the low byte";
    EXPECT_TRUE(in.sire.GetName().empty() && in.dam.GetName().empty());
}

TEST(SequentialVersion, TakesTheNumberAfterVersion)
{
    // Text before the word Version and after the number does not matter. 1.0 is refused and 1.1
    // accepted, so the lower limit lies between them; a comma is not taken as a decimal point.
    const struct {
        const char* line;
        bool accepted;
    } cases[] = {
        {"Stirpex Data Version 4.1", true},
        {"Other Data Version 1.1", true},
        {"Data Version 4.0 beta", true},
        {"Data Version 1.0", false},
        {"Data Version 4,1", false},
        {"Data Version ", false},
        {"Stirpex Data", false},
        {"", false},
        {"Version 12", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SequentialVersionAccepted(c.line), c.accepted) << c.line;
}

TEST_F(SequentialReaderTest, OpensOnlyAFileWithAnAcceptedVersion)
{
    const auto write = [&](const std::string& fileName, const std::string& bytes) {
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the path is returned. Binary mode keeps the line ends exactly as given.
        std::ofstream(Out() + fileName, std::ios::binary) << bytes;
        return Out() + fileName;
    };
    EXPECT_EQ(SequentialInputFile(Out() + "none.da1").GetState(), SequentialInputFile::State::Missing);
    // The version is looked for on the second line; the first holds the breed.
    EXPECT_EQ(SequentialInputFile(write("old.da1", "Breed\r\nX Data Version 1.0\r\nA,B\r\n")).GetState(),
              SequentialInputFile::State::WrongVersion);
    // An existing file without any lines counts as a wrong version, not as missing.
    EXPECT_EQ(SequentialInputFile(write("empty.da1", "")).GetState(), SequentialInputFile::State::WrongVersion);
    // Mixes both kinds of line end, an empty line and a last line without an end. The two header
    // lines are not handed out as records, but their bytes count: 38 in all with the line ends.
    const std::string bytes = "Breed\nX Data Version 4.1\r\nfirst\n\r\nlast";
    SequentialInputFile input(write("set.da1", bytes));
    ASSERT_EQ(input.GetState(), SequentialInputFile::State::Open);
    std::vector<std::string> lines;
    for (std::string line; input.ReadNextLine(line);)
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "", "last"}));
    EXPECT_EQ(input.BytesRead(), bytes.size());
}

TEST_F(SequentialReaderTest, ReadsTheTitleSetupOfTheExport)
{
    Export();
    const SequentialTitleSetup setup = ReadTitleSetup(ReadTitleSetupLines(Out() + "set.da0"));
    // Undefined titles keep their line, so the index plus one is the title's number. The empty
    // fourth heading is kept for the same reason.
    ASSERT_EQ(setup.titles.size(), 63u);
    EXPECT_EQ(setup.titles[0].abbr + "|" + setup.titles[0].name + "|" + setup.titles[0].place, "CH|Champion|Before");
    EXPECT_EQ(setup.titles[62].abbr + "|" + setup.titles[62].name + "|" + setup.titles[62].place, "||Never");
    EXPECT_EQ(setup.headings, (std::vector<std::string>{"Hips", "Elbows", "Eyes", "", "Heart", "Thyroid"}));
    EXPECT_EQ(setup.rules, std::vector<std::string>{"CH,GCH -->> DCH"});
    ASSERT_EQ(setup.phantoms.size(), 1u);
    EXPECT_EQ(setup.phantoms[0].abbr + "|" + setup.phantoms[0].name + "|" + setup.phantoms[0].place,
              "DCH|Dual Champion|Before");
}

TEST(SequentialTitleSetupDamage, KeepsWhatItCanRead)
{
    using Lines = std::vector<std::string>;
    {
        SCOPED_TRACE("a name with commas, and an early line without a comma");
        // The first comma ends the abbreviation and the last one starts the place, so commas
        // between them belong to the name. With a single comma there is no place. A line without a
        // comma ends the titles, and Hips becomes the first heading.
        const SequentialTitleSetup setup =
            ReadTitleSetup({"Titles Are Customized", "CH,Champion, of Record,Before", "X,OneComma", "Hips",
                            "Title Rule Count 1", "", "Phantom Title Count 1", "P,Phantom"});
        ASSERT_EQ(setup.titles.size(), 2u);
        EXPECT_EQ(setup.titles[0].name, "Champion, of Record");
        EXPECT_EQ(setup.titles[0].place, "Before");
        EXPECT_EQ(setup.titles[1].name + "|" + setup.titles[1].place, "OneComma|");
        EXPECT_EQ(setup.headings, Lines{"Hips"});
        EXPECT_TRUE(setup.rules.empty()) << "an empty rule is dropped";
        ASSERT_EQ(setup.phantoms.size(), 1u);
        EXPECT_EQ(setup.phantoms[0].name, "Phantom");
    }
    {
        SCOPED_TRACE("200 title lines, huge and broken counts");
        // After 63 titles the next lines are headings even when they contain commas. The real
        // count line is far behind the point where the count is expected, so its number is not
        // used.
        Lines lines{"Titles Are AKC Standard"};
        for (int title = 1; title <= 200; ++title)
            lines.push_back("T" + std::to_string(title) + ",Title,After");
        lines.push_back("Title Rule Count 2000000000");
        lines.push_back("R1");
        const SequentialTitleSetup setup = ReadTitleSetup(lines);
        EXPECT_EQ(setup.titles.size(), 63u);
        EXPECT_EQ(setup.headings.size(), 6u) << "lines 64 to 69 of the titles";
        EXPECT_EQ(setup.rules.size(), 0u) << "line 70 is a title line taken for the count";
        EXPECT_EQ(setup.phantoms.size(), 0u);
        // The count is only an upper limit: two lines follow it, so two rules come back.
        const SequentialTitleSetup counted =
            ReadTitleSetup({"Titles", "A,B,After", "H", "Title Rule Count 2000000000", "R1", "R2"});
        EXPECT_EQ(counted.rules, (Lines{"R1", "R2"})) << "reading stops at the end of the file";
        // A negative count gives no rules, just as 0 would.
        EXPECT_TRUE(ReadTitleSetup({"Titles", "A,B,After", "Title Rule Count -5", "Phantom Title Count x", "P,Q,R"})
                        .rules.empty());
        EXPECT_EQ(ReadTitleSetup({}).titles.size(), 0u);
    }
}

} // namespace
