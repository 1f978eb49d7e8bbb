/*
 * Checks how stud-book and new-title lists become animals in a breed data set, working up from
 * single values to whole files. Dates and title names are tried first, then one line at a time
 * read into the shared animal, sire and dam records, and last complete files that are decoded,
 * imported and looked up again in the data set. The line readers depend on the fixture's title
 * table and choices, so a test changes those before it reads. Cancelled, damaged and oddly encoded
 * input closes the set.
 */
#include "exchange/import/imported_text_file.h"
#include "exchange/kennel_list/kennel_list_dates.h"
#include "exchange/kennel_list/kennel_list_import.h"
#include "exchange/kennel_list/new_title_line.h"
#include "exchange/kennel_list/stud_book_line.h"
#include "model/common_routines.h"
#include "model/text_encoding.h"
#include "model/title_place.h"
#include "tests/exchange/exchange_test_support.h"
#include "tests/exchange/import_fixture.h"
#include "tests/exchange/scripted_progress.h"
#include "tests/model/file_bytes.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

using namespace import_test;

namespace {

// Expected dates go through the model's own encoder, so the tables below can name day, month and
// year instead of raw day numbers.
STDate Day(int day, int month, int year)
{
    return EncodeDayNumber(day, month, year, 0);
}

// The current year is passed in as 2026, which fixes the turning point: "26" can still be 2026,
// while "27" would lie ahead and so becomes 1927.
TEST(KennelListDates, TwoDigitYearsAreTheLatestNotAfterTheCurrentYear)
{
    // A text has to fill its mask exactly. "3-15-23" lacks a digit and "03-15-2023" has two too
    // many, so both give no date; the new-title mask takes " 5-MAR-98", where a space holds the
    // place of the missing digit, but not "5-mar-98". Impossible days such as 30 February also
    // give no date.
    const struct {
        const char* text;
        std::string_view mask;
        STDate day;
    } days[] = {
        {"03-15-23", kStudBookBirthMask, Day(15, 3, 2023)}, {"12-31-26", kStudBookBirthMask, Day(31, 12, 2026)},
        {"01-01-27", kStudBookBirthMask, Day(1, 1, 1927)},  {"02-29-24", kStudBookBirthMask, Day(29, 2, 2024)},
        {"02-30-24", kStudBookBirthMask, kNoDate},          {"3-15-23", kStudBookBirthMask, kNoDate},
        {"03-15-2023", kStudBookBirthMask, kNoDate},        {"", kStudBookBirthMask, kNoDate},
        {"05-Mar-23", kNewTitleDateMask, Day(5, 3, 2023)},  {"5-mar-98", kNewTitleDateMask, kNoDate},
        {" 5-MAR-98", kNewTitleDateMask, Day(5, 3, 1998)},  {"05-Mrz-23", kNewTitleDateMask, kNoDate},
    };
    for (const auto& c : days)
        EXPECT_EQ(ReadListDate(c.text, c.mask, 2026), c.day) << c.text;

    // Publication dates carry a month and a year. An impossible month yields no date, whereas "-
    // Yes -" yields the held mark, which says that there is an entry without telling when.
    EXPECT_EQ(ReadListPubDate("11-98", kStudBookPublishedMask, 2026), MonthOf(11, 1998));
    EXPECT_EQ(ReadListPubDate("01-26", kStudBookPublishedMask, 2026), MonthOf(1, 2026));
    EXPECT_EQ(ReadListPubDate("13-98", kStudBookPublishedMask, 2026), kPubDateNone);
    EXPECT_EQ(ReadListPubDate("- Yes -", kStudBookPublishedMask, 2026), kPubDateHeld);
    // The same rule at a century's edge: 00 is 2000 itself, but 01 would be 2001, after the
    // current year, and falls back to 1901.
    EXPECT_EQ(ListYear(0, 2000), 2000);
    EXPECT_EQ(ListYear(1, 2000), 1901);
}

TEST(KennelListDates, MonthNamesAreEnglishWhateverTheRegionalSettings)
{
    // March and October are the months to try, because the German names begin "Mär" and "Okt": a
    // reader that matched against the regional names would miss "Mar" and "Oct".
    DateLocale german = LocaleWith("dd.MM.yyyy", "d. MMMM yyyy", '.');
    german.monthNames = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                         "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    ScopedDateSettings dates{german};
    EXPECT_EQ(ReadListDate("05-Mar-23", kNewTitleDateMask, 2026), Day(5, 3, 2023));
    EXPECT_EQ(ReadListDate("05-Oct-23", kNewTitleDateMask, 2026), Day(5, 10, 2023));
}

// The fixture's data set with CH shown before names, CD and GCH after them,
// CD named "Companion Dog".
class KennelListTest : public ImportTest {
protected:
    // The base set-up comes first because it reopens the data set and points `file` at it; the
    // titles, the choices and the records all build on that.
    void SetUp() override
    {
        ImportTest::SetUp();
        // Titles are numbered from 1 in list order, so the tests find CH at 1, FC at 2 and CD at
        // 3; GCH keeps the number 63 the base fixture gave it.
        SetTitles({{"CH", PlaceBefore}, {"FC"}, {"CD"}});
        file->SetUserTitleName(3, "Companion Dog");
        file->SetUserTitlePlace(63, PlaceAfter);
        choices.publication = MonthOf(5, 2024);
        // A fixed year keeps two-digit years from changing their century as the real calendar
        // moves on.
        choices.currentYear = 2026;
        records.emplace(*file);
    }

    // The registration number as FixAKC stores it.
    std::string Fixed(std::string_view number)
    {
        // A scratch dog does the conversion, so expected numbers follow the model's rule for
        // storing them and no test has to spell out the stored form.
        TDog dog(*file);
        dog.FixAKC(number);
        return dog.GetAKC();
    }

    // Writes the list into a file, reads it as the import does and imports it.
    bool ImportFile(KennelList list, const std::string& bytes, ExchangeProgress& progress)
    {
        // The text passes through a real file so that decoding is part of what is tested. The
        // result is the import's own: true when it ran to the end, even if it reported conflicts,
        // and false when it was cancelled.
        lists.Write("list.txt", bytes);
        return ImportKennelList(*CurrentBreedFile, list, lists.File("report.txt"),
                                ReadImportedTextFile(lists.File("list.txt")), choices, progress);
    }
    bool ImportFile(KennelList list, const std::string& bytes)
    {
        ScriptedProgress progress;
        return ImportFile(list, bytes, progress);
    }
    std::string FileReport() const { return lists.Read("report.txt"); }

    KennelListChoices choices;
    // Optional because the records need an open data set, which does not exist until SetUp has
    // run.
    std::optional<IncomingRecords> records;
    ScratchFolder lists;
};

TEST_F(KennelListTest, AStudBookLineFillsTheAnimalItsSireAndItsDam)
{
    // The person field splits at its first '/', which leaves "Mary Jones/Co" whole as the breeder.
    // Quotes let the dam's name contain the separator, "*" stands for no registration number, and
    // the three last fields are the countries of animal, sire and dam in that order.
    ReadStudBookLine("CH Rex of Glen CD|M|SR-123456|03-15-23|Sable & white|John Smith/Mary Jones/Co|"
                     "Duke of Glen GCH|SR1000|11-98|\"Lady | Grey\"|*|02-20|GB|US|CA",
                     choices, *records);
    const TDog& animal = records->animal;
    EXPECT_EQ(animal.GetName(), "Rex of Glen");
    // Titles are cut from the name and kept as held, since the line tells no date for them: CH in
    // front sets title 1, CD at the end sets title 3.
    EXPECT_EQ(animal.GetTitleDate(1), kPubDateHeld);
    EXPECT_EQ(animal.GetTitleDate(3), kPubDateHeld);
    EXPECT_EQ(animal.GetSex(), SexLetters[MaleLetter]);
    EXPECT_EQ(animal.GetAKC(), Fixed("SR-123456"));
    EXPECT_EQ(animal.GetBirthDate(), Day(15, 3, 2023));
    EXPECT_EQ(animal.GetDescription(), "Sable & white");
    EXPECT_EQ(animal.GetOwner(1), "John Smith");
    EXPECT_EQ(animal.GetBreeder(1), "Mary Jones/Co");
    EXPECT_EQ(animal.GetTitleDate(0), MonthOf(5, 2024)) << "the dialog's date";
    EXPECT_EQ(animal.GetReliability(), 0);
    EXPECT_EQ(animal.GetICountry(), "GB");

    const TDog& sire = records->sire;
    EXPECT_EQ(sire.GetName(), "Duke of Glen");
    EXPECT_EQ(sire.GetTitleDate(63), kPubDateHeld);
    EXPECT_EQ(sire.GetSex(), SexLetters[MaleLetter]);
    EXPECT_EQ(sire.GetAKC(), Fixed("SR1000"));
    EXPECT_EQ(sire.GetTitleDate(0), MonthOf(11, 1998)) << "the sire's own date";
    EXPECT_EQ(sire.GetICountry(), "US");

    const TDog& dam = records->dam;
    EXPECT_EQ(dam.GetName(), "Lady | Grey");
    EXPECT_EQ(dam.GetSex(), SexLetters[FemaleLetter]);
    EXPECT_EQ(dam.GetAKC(), "");
    EXPECT_EQ(dam.GetTitleDate(0), MonthOf(2, 2020));
    EXPECT_EQ(dam.GetICountry(), "CA");
}

TEST_F(KennelListTest, StudBookFieldsThatHoldLittleOrNothing)
{
    choices.nameCase = TextCase::Proper;
    // The line stops after the sire's date, so the dam's fields are absent rather than empty and
    // must read as no dam. Unusable sex and birth date leave their own fields unset without
    // rejecting the animal.
    ReadStudBookLine("rex|||bad|x|smith and jones|CH GCH|SR1|13-98", choices, *records);
    EXPECT_EQ(records->animal.GetName(), "Rex") << "name case";
    EXPECT_EQ(records->animal.GetSex(), SexLetters[UnknownLetter]);
    EXPECT_EQ(records->animal.GetAKC(), "");
    EXPECT_EQ(records->animal.GetBirthDate(), kNoDate);
    EXPECT_EQ(records->animal.GetOwner(1), "") << "no '/': neither owner nor breeder";
    EXPECT_EQ(records->animal.GetBreeder(1), "");
    EXPECT_EQ(records->sire.GetName(), "") << "titles alone name no sire";
    EXPECT_EQ(records->sire.GetSex(), SexLetters[UnknownLetter]);
    EXPECT_EQ(records->dam.GetName(), "");
    EXPECT_EQ(records->animal.GetTitleDate(0), MonthOf(5, 2024));

    // The records still hold Rex at this point, so the empty line also shows that a read clears
    // what the line before it left.
    ReadStudBookLine("", choices, *records);
    EXPECT_EQ(records->animal.GetName(), "");
    EXPECT_EQ(records->animal.GetTitleDate(0), kPubDateNone) << "an empty line is no animal";
}

TEST_F(KennelListTest, NewTitlesAreFoundByTheirFullNames)
{
    // Case and surrounding blanks do not matter. A trailing number is dropped only when
    // repetitions are ignored, with or without a blank before it; "2" then has no name left and
    // must not match a title.
    const struct {
        const char* name;
        bool ignoreRepetitions;
        int32_t title;
    } cases[] = {
        {"  companion DOG ", false, 3},
        {"Companion Dog 2", false, 0},
        {"Companion Dog 2", true, 3},
        {"Companion Dog12", true, 3},
        {"Companion Dog", true, 3},
        {"Title FC", false, 2},
        {"", false, 0},
        {"2", true, 0},
        {"Grand Champion", false, 63},
    };
    for (const auto& c : cases) {
        // The switch belongs to the data set, not to the call, so it has to be set again before
        // each lookup.
        file->SetTitleRepititions(c.ignoreRepetitions);
        EXPECT_EQ(FindNewTitle(c.name, *file), c.title) << c.name << " " << c.ignoreRepetitions;
    }
}

TEST_F(KennelListTest, ANewTitleLineFillsTheAnimalItsSireAndItsDam)
{
    // Counted from 1, the title is field 1, the name field 4 and the birth date field 7; the sire
    // starts at field 11, the dam at 15, the owners at 19, and the breeder is field 25. The single
    // letters x, y, z, q and w fill fields whose content is expected nowhere in the records.
    ReadNewTitleLine("companion dog,x,y,Rex of Glen CD,F,SR-123456,05-Mar-23,z,Red,01-Jun-24,"
                     "CH Duke,q,SR1000,01-Nov-98,Lady Grey,q,*,bad,"
                     "Ann Lee,Bob Lee,,Springfield,IL,62701,Mary Jones,w",
                     choices, *records);
    const TDog& animal = records->animal;
    EXPECT_EQ(animal.GetName(), "Rex of Glen");
    EXPECT_EQ(animal.GetTitleDate(3), MonthOf(5, 2024)) << "the award date overrides the held title";
    EXPECT_EQ(animal.GetSex(), SexLetters[FemaleLetter]);
    EXPECT_EQ(animal.GetAKC(), Fixed("SR-123456"));
    EXPECT_EQ(animal.GetBirthDate(), Day(5, 3, 2023));
    EXPECT_EQ(animal.GetDescription(), "Red");
    EXPECT_EQ(animal.GetTitleDate(0), MonthOf(6, 2024)) << "the stud-book date of field 10";
    EXPECT_EQ(animal.GetOwner(1), "Ann Lee");
    EXPECT_EQ(animal.GetOwner(2), "Bob Lee");
    EXPECT_EQ(animal.GetOwner(3), "Springfield, IL 62701");
    EXPECT_EQ(animal.GetOwner(4), "");
    EXPECT_EQ(animal.GetBreeder(1), "Mary Jones");
    EXPECT_EQ(animal.GetReliability(), 0);
    EXPECT_EQ(records->sire.GetName(), "Duke");
    EXPECT_EQ(records->sire.GetTitleDate(1), kPubDateHeld);
    EXPECT_EQ(records->sire.GetSex(), SexLetters[MaleLetter]);
    EXPECT_EQ(records->sire.GetAKC(), Fixed("SR1000"));
    EXPECT_EQ(records->sire.GetTitleDate(0), MonthOf(11, 1998));
    EXPECT_EQ(records->dam.GetName(), "Lady Grey");
    EXPECT_EQ(records->dam.GetSex(), SexLetters[FemaleLetter]);
    EXPECT_EQ(records->dam.GetAKC(), "");
    EXPECT_EQ(records->dam.GetTitleDate(0), kPubDateNone);

    // An unknown title still leaves a named animal, but with no award. The loop starts at 0 to
    // show that a missing field 10 leaves the stud-book date empty, where a stud-book line would
    // take the dialog's date, and that nothing remains of Rex's titles.
    ReadNewTitleLine("No Such Title,,,Pup", choices, *records);
    EXPECT_EQ(records->animal.GetName(), "Pup");
    for (int32_t title = 0; title <= 63; ++title)
        EXPECT_EQ(records->animal.GetTitleDate(title), kPubDateNone) << title;
}

TEST_F(KennelListTest, TheOwnersAddressFollowsTheOwnersGiven)
{
    // Blank owners close up and the address takes the next line. Its parts are joined as "Town, ST
    // 123"; with no town the comma goes too, but a town alone keeps it, as "Town," shows.
    const struct {
        const char* owners; // fields 19 to 24
        std::array<const char*, 4> lines;
    } cases[] = {
        {"Ann,Bob,Cy,Town,ST,123", {"Ann", "Bob", "Cy", "Town, ST 123"}},
        {"Ann,,Cy,Town,ST,123", {"Ann", "Cy", "Town, ST 123", ""}},
        {"Ann,,,Town,ST,123", {"Ann", "Town, ST 123", "", ""}},
        {"Ann,,,,ST,123", {"Ann", "ST 123", "", ""}},
        {"Ann,,,,,123", {"Ann", "123", "", ""}},
        {"Ann,,,Town,,", {"Ann", "Town,", "", ""}},
        {",,,,,", {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        // The commas after "Pup" pass over the birth date and both parents, so the case's text
        // begins at field 19.
        ReadNewTitleLine(std::string("T,,,Pup,,,,,,,,,,,,,,,") + c.owners, choices, *records);
        for (int32_t line = 1; line <= 4; ++line)
            EXPECT_EQ(records->animal.GetOwner(line), c.lines[static_cast<size_t>(line - 1)])
                << c.owners << " " << line;
    }
}

TEST_F(KennelListTest, AStudBookImportMergesEveryLineAfterTheHeading)
{
    // The sire exists before the import, so both lines must link to this record by name instead of
    // adding another Duke. It has no stud-book date yet and receives the one from the list.
    const int32_t storedSire = StoreWith("Duke of Glen", [](TDog& dog) { dog.SetSex('D'); });
    ASSERT_TRUE(ImportFile(KennelList::StudBook,
                           "Name|Sex|Number\r\n"
                           "Rex of Glen|M|SR1|03-15-23||A/B|Duke of Glen|SR1000|11-98|Lady Grey|*|02-20|||\r\n"
                           "\r\n"
                           "Bess of Glen|F|SR2|04-01-23||A/B|Duke of Glen||11-98|Lady Grey||02-20"));
    const TDog rex = Stored("Rex of Glen");
    const TDog bess = Stored("Bess of Glen");
    const TDog lady = Stored("Lady Grey");
    EXPECT_EQ(rex.GetSire(), storedSire);
    EXPECT_EQ(bess.GetSire(), storedSire);
    EXPECT_GT(lady.GetPermID(), 0);
    EXPECT_EQ(rex.GetDam(), lady.GetPermID());
    EXPECT_EQ(bess.GetDam(), lady.GetPermID());
    EXPECT_EQ(rex.GetTitleDate(0), MonthOf(5, 2024));
    EXPECT_EQ(bess.GetTitleDate(0), MonthOf(5, 2024));
    EXPECT_EQ(Stored("Duke of Glen").GetTitleDate(0), MonthOf(11, 1998));
    // Duke, Rex, Lady Grey and Bess: Lady Grey is added by the first line and found again by the
    // second, and neither the heading nor the blank line counts.
    EXPECT_EQ(file->GetNumberOfNames(), 4);
    EXPECT_EQ(FileReport(), "");
}

TEST_F(KennelListTest, ANewTitleImportDatesTheAwardAndReportsConflicts)
{
    // The first line repeats this birth date and merges quietly; the last one says 3 January and
    // provokes the reported conflict. Between them, Pup names Rex as sire and must be linked to
    // the same record.
    StoreWith("Rex", [](TDog& dog) {
        dog.SetSex('D');
        dog.SetBirthDate(Day(1, 1, 2020));
    });
    ASSERT_TRUE(ImportFile(KennelList::NewTitles, "Title,Event,Date,Name\n"
                                                  "Companion Dog,,,Rex,M,,01-Jan-20\n"
                                                  "Companion Dog,,,Pup,F,,02-Feb-22,,,,Rex,,,,,,,,Ann\n"
                                                  "Companion Dog,,,Rex,M,,03-Jan-20\n"));
    EXPECT_EQ(Stored("Rex").GetTitleDate(3), MonthOf(5, 2024));
    EXPECT_EQ(Stored("Pup").GetTitleDate(3), MonthOf(5, 2024));
    EXPECT_EQ(Stored("Pup").GetSire(), Stored("Rex").GetPermID());
    EXPECT_EQ(Stored("Pup").GetOwner(1), "Ann");
    EXPECT_NE(FileReport().find("Error: Rex - data entry"), std::string::npos) << FileReport();
    EXPECT_NE(FileReport().find("Birth Date"), std::string::npos) << FileReport();
}

TEST_F(KennelListTest, AFileOfItsHeadingAloneCompletesAndImportsNothing)
{
    // An empty file, a heading without a line break and one with it must behave alike, down to a
    // progress meter with a range of 1 instead of 0.
    for (const char* bytes : {"", "Name|Sex", "Name|Sex\r\n"}) {
        ScriptedProgress progress;
        EXPECT_TRUE(ImportFile(KennelList::StudBook, bytes, progress)) << bytes;
        EXPECT_EQ(file->GetNumberOfNames(), 0) << bytes;
        EXPECT_EQ(progress.meters, std::vector<std::string>{"Read Progress / 1"});
    }
}

TEST_F(KennelListTest, CancelStopsBeforeTheNextLine)
{
    // The scripted cancel is tied to the read meter and takes effect before Rex, the first line
    // after the heading, is stored.
    ScriptedProgress progress("Read Progress");
    EXPECT_FALSE(ImportFile(KennelList::StudBook, "heading\nRex|M\nBess|F\n", progress));
    EXPECT_EQ(file->GetNumberOfNames(), 0);
}

TEST_F(KennelListTest, DamagedListsEndWithTheirReport)
{
    const std::string longLine(2 << 20, 'x');
    // The cases share one data set, so the names differ: a second "Rex" would merge and not raise
    // the count. An unclosed quote swallows the rest of its line. In a stud book that still leaves
    // a name in the first field, hence 2 added; in a title list the name in field 4 is lost, hence
    // 1.
    const struct {
        const char* name;
        KennelList list;
        std::string bytes;
        int32_t added; // animals stored by the list, -1 when any count will do
    } cases[] = {
        {"cut inside a quoted field", KennelList::StudBook, "h\nRex1|M\n\"Bess1|F", 2},
        {"cut inside a quoted title", KennelList::NewTitles, "h\nCD,,,Rex2\n\"CD,,,Bess2", 1},
        {"too few fields", KennelList::NewTitles, "h\nCD\nCD,,,Rex3", 1},
        {"too many fields", KennelList::StudBook, "h\nRex4|M|||||||||||||||||||||||x|y|z\n", 1},
        {"a line of megabytes", KennelList::StudBook, "h\n" + longLine + "|" + longLine + "\nRex5\n", 2},
        {"a line of megabytes of fields", KennelList::NewTitles, "h\n" + std::string(3 << 20, ',') + "\n", 0},
        {"binary noise", KennelList::StudBook, exchange_test::RandomBytes(20000), -1},
        {"binary noise", KennelList::NewTitles, exchange_test::RandomBytes(20000, 7), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, since the animals of earlier cases stay in the data set.
        const int32_t before = file->GetNumberOfNames();
        EXPECT_TRUE(ImportFile(c.list, c.bytes));
        if (c.added >= 0) {
            EXPECT_EQ(file->GetNumberOfNames() - before, c.added);
        }
    }
}

TEST_F(KennelListTest, ListsAreReadAsUtf8OrWindows1252)
{
    // Whatever the file's encoding, the text comes out as Windows-1252: the two UTF-8 bytes of "ü"
    // shrink to the single byte FC, and a file that is not valid UTF-8 keeps its bytes as they
    // are.
    lists.Write("utf8.txt", "h\nM\xC3\xBCller\n");
    EXPECT_EQ(ReadImportedTextFile(lists.File("utf8.txt")), "h\nM\xFCller\n");
    lists.Write("ansi.txt", "h\nM\xFCller\n");
    EXPECT_EQ(ReadImportedTextFile(lists.File("ansi.txt")), "h\nM\xFCller\n");
    lists.Write("greek.txt", "h\nRex\n\xCE\xA9mega\n");
    try {
        // Omega is valid UTF-8 but has no Windows-1252 byte, so the read must throw. The error's
        // line counts from 1 and includes the heading, which makes it 3 here.
        ReadImportedTextFile(lists.File("greek.txt"));
        ADD_FAILURE() << "a character Windows-1252 lacks is refused";
    } catch (const ImportTextLineError& error) {
        EXPECT_EQ(error.line, 3);
    }
    EXPECT_THROW(ReadImportedTextFile(lists.File("missing.txt")), std::runtime_error);
}

} // namespace
