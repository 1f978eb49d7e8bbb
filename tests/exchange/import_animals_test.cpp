/*
 * Merges import rows of an animal, its sire and its dam into a data set, then checks the stored
 * records, the report and the error list. Most situations are rows of one table, run by a single
 * parameterized test that fills the data set, merges one row and calls the case's check. The other
 * tests cover runs that share a memory of merged parents, whole files compared with golden copies,
 * titles, names with a hash and failing writes. One rule runs through the failure cases: a row
 * that can't be stored becomes a report entry, not a message or the end of the program, and the
 * next row can still be imported.
 */
#include "engine/file_faults.h"
#include "exchange/import/import_alias.h"
#include "exchange/import/import_conflicts.h"
#include "exchange/quote_field.h"
#include "model/breed_header.h"
#include "model/calendar_date.h"
#include "model/name_keys.h"
#include "tests/exchange/exchange_test_support.h"
#include "tests/exchange/import_fixture.h"

using namespace import_test;

namespace {

// The functions take the fixture as an argument instead of capturing it, because the table is
// built before any test object exists. They run in the order stored, incoming, check.
struct EdgeCase {
    // Becomes part of the test's name, so it must be unique in the table and hold nothing but
    // letters, digits and underscores.
    const char* name; // a test name
    const char* what;
    std::function<void(ImportTest&)> stored; // what the data set holds first
    // Fills the animal, the sire and the dam, in that order; a parent left without a name counts
    // as not given in the row.
    Fill incoming;
    bool ignoreMinorDifferences;
    std::function<void(ImportTest&)> check;
};

// Only the country of origin differs, and a microchip is new.
void StoreAbroad(ImportTest& t)
{
    t.StoreWith("Abroad", [](TDog& d) { d.SetICountry("GB"); });
}

// The microchip is the witness: the stored animal has none, so finding "111" afterwards means the
// merge was stored, and finding nothing means it was held back.
void ImportAbroad(TDog& animal, TDog&, TDog&)
{
    animal.SetName("Abroad");
    animal.SetICountry("FR");
    animal.SetMicroChip("111");
}

const EdgeCase kEdgeCases[] = {
    {"NewAnimalWithoutParents", "no sire and no dam: a new animal gets no parents", [](ImportTest&) {},
     [](TDog& a, TDog&, TDog&) { a.SetName("Lone Star"); }, true,
     [](ImportTest& t) {
         const TDog lone = t.Stored("Lone Star");
         EXPECT_GT(lone.GetPermID(), 0);
         EXPECT_EQ(lone.GetSire(), 0);
         EXPECT_EQ(lone.GetDam(), 0);
         // The count shows that the unnamed parents did not become records of their own.
         EXPECT_EQ(t.file->GetNumberOfNames(), 1);
         EXPECT_EQ(t.Report(), "");
     }},
    {"StoredParentsStay", "no sire and no dam: stored parents stay",
     [](ImportTest& t) { t.Store("Kept Rex", t.Store("Kept Sire"), t.Store("Kept Dam")); },
     [](TDog& a, TDog&, TDog&) {
         a.SetName("Kept Rex");
         // Filling an empty field is no conflict. It also proves that the record was written, so
         // the parents were kept through a real store and not just left untouched.
         a.SetMicroChip("985");
     },
     true,
     [](ImportTest& t) {
         const TDog rex = t.Stored("Kept Rex");
         EXPECT_EQ(rex.GetMicroChip(), "985");
         EXPECT_EQ(rex.GetSire(), t.file->Get_Animal_PermID("Kept Sire"));
         EXPECT_EQ(rex.GetDam(), t.file->Get_Animal_PermID("Kept Dam"));
         EXPECT_EQ(t.Report(), "");
     }},
    {"FoundThroughAnAlias", "found through an alias: stored under its stored name, no Name row",
     [](ImportTest& t) {
         TDog rex(*t.file);
         rex.SetName("Glenmoor Rex");
         rex.AddAlias("Rexie");
         rex.SetAKC("HN1");
         rex.StoreData();
     },
     [](TDog& a, TDog&, TDog&) {
         // Name and alias are swapped between the row and the data set. The merge has to see one
         // animal, so the DNA value lands on the stored record and the number of names stays at 1.
         a.SetName("Rexie");
         a.AddAlias("Glenmoor Rex");
         a.SetDNAIdent("V7");
     },
     true,
     [](ImportTest& t) {
         const TDog rex = t.Stored("Glenmoor Rex");
         EXPECT_EQ(rex.GetDNAIdent(), "V7");
         EXPECT_TRUE(rex.IsAlias("Rexie"));
         EXPECT_EQ(t.file->GetNumberOfNames(), 1);
         EXPECT_EQ(t.Report(), "");
     }},
    {"StoredSireWinsOverTheNamedOne", "a stored sire takes the incoming one whatever its name",
     [](ImportTest& t) {
         const int32_t sire = t.StoreWith("Old Sire", [](TDog& d) { d.SetSex('D'); });
         t.Store("Son", sire);
     },
     [](TDog& a, TDog& s, TDog&) {
         a.SetName("Son");
         s.SetName("Other Sire");
     },
     true,
     [](ImportTest& t) {
         EXPECT_EQ(t.Stored("Son").GetSire(), t.file->Get_Animal_PermID("Old Sire"));
         EXPECT_EQ(t.Stored("Old Sire").GetName(), "Old Sire");
         // The incoming sire's data is compared with the stored sire, so the different name is a
         // conflict; no second animal may be created for it.
         EXPECT_EQ(t.file->Get_Animal_PermID("Other Sire"), 0);
         EXPECT_NE(t.Report().find("Error: Son - Sire entry\n\n"), std::string::npos) << t.Report();
         // The label column is as wide as its longest entry, heading included, plus five:
         // "Identifier" has 10 letters, so the values start after 15 places.
         EXPECT_NE(t.Report().find("\nName           Old Sire                    Other Sire\n"), std::string::npos)
             << t.Report();
         // The fields are the animal, the item, the stored value and the incoming value.
         EXPECT_EQ(t.ErrorLines(), "Son,Sire Name,Old Sire,Other Sire\n");
     }},
    {"AnimalConflictAfterCleanSireMerge", "the animal conflicts after a clean sire merge: the sire stays stored",
     [](ImportTest& t) { t.StoreWith("Proud", [](TDog& d) { d.SetAKC("HN1"); }); },
     [](TDog& a, TDog& s, TDog&) {
         a.SetName("Proud");
         a.SetAKC("HN2");
         s.SetName("New Sire");
     },
     true,
     [](ImportTest& t) {
         // The parents are merged before the animal. The new sire is therefore already stored when
         // the registration numbers HN1 and HN2 clash, and it stays, but the link belongs to the
         // animal's record and is not made.
         EXPECT_GT(t.file->Get_Animal_PermID("New Sire"), 0);
         EXPECT_EQ(t.Stored("Proud").GetSire(), 0);
         EXPECT_EQ(t.Stored("Proud").GetAKC(), "HN1");
         EXPECT_NE(t.Report().find("Error: Proud - data entry\n primary data entry\n\n"), std::string::npos)
             << t.Report();
     }},
    {"MinorDifferenceIgnored", "only the country of origin differs, ignored: stored, the stored value kept",
     StoreAbroad, ImportAbroad, true,
     [](ImportTest& t) {
         EXPECT_EQ(t.Stored("Abroad").GetICountry(), "GB");
         EXPECT_EQ(t.Stored("Abroad").GetMicroChip(), "111");
         EXPECT_EQ(t.Report(), "");
     }},
    {"MinorDifferenceNotIgnored", "only the country of origin differs, not ignored: reported, not stored", StoreAbroad,
     ImportAbroad, false,
     [](ImportTest& t) {
         // The difference holds back the whole record, even the microchip, which nothing in the
         // data set contradicts.
         EXPECT_EQ(t.Stored("Abroad").GetMicroChip(), "");
         // The longest label now has 16 letters, so the values start after 21 places.
         EXPECT_NE(t.Report().find("\nOriginal Country     GB                          FR\n"), std::string::npos)
             << t.Report();
     }},
    {"ConflictListsMinorRows", "a conflict lists its minor differences too",
     [](ImportTest& t) {
         t.StoreWith("Minor", [](TDog& d) {
             // The registration number alone makes this a conflict. Description and owner would
             // have been passed over, since the case ignores minor differences, but once there is
             // a conflict they are listed with it.
             d.SetAKC("HN1");
             d.SetDescription("Tri");
             d.SetOwner(2, "Carol");
         });
     },
     [](TDog& a, TDog&, TDog&) {
         a.SetName("Minor");
         a.SetAKC("HN2");
         a.SetDescription("Red");
         a.SetOwner(2, "Dave");
     },
     true,
     [](ImportTest& t) {
         // Compared as a whole, so an extra row would fail too. A conflict entry has no line for
         // the source file, unlike the refusals further down; 75 dashes close both kinds.
         EXPECT_EQ(t.Report(), "Error: Minor - data entry\n"
                               " primary data entry\n"
                               "\n"
                               "Identifier      Existing Data Set Value     Import File Value\n"
                               "AKC #           HN1                         HN2\n"
                               "Description     Tri                         Red\n"
                               "Owner Line2     Carol                       Dave\n"
                               "\n" +
                                   std::string(75, '-') + "\n\n");
     }},
    {"BreederLinesAndClearances", "breeder lines both records fill are listed, clearances only where they differ",
     [](ImportTest& t) {
         t.StoreWith("Lines", [](TDog& d) {
             d.SetBreeder(1, "Ann");
             d.SetBreeder(2, "Bob");
             d.SetBreeder(3, "Cy");
             d.SetClearance(1, "OFA-G");
             d.SetClearance(2, "CERF");
         });
     },
     [](TDog& a, TDog&, TDog&) {
         a.SetName("Lines");
         a.SetBreeder(1, "Al");
         a.SetBreeder(2, "Bob");
         a.SetBreeder(4, "Dee");
         a.SetClearance(1, "OFA-E");
         a.SetClearance(2, "CERF");
     },
     false,
     [](ImportTest& t) {
         // Line 4 was empty in the data set: the merge filled it before the list was made.
         EXPECT_NE(t.Report().find("Identifier        Existing Data Set Value     Import File Value\n"
                                   "Breeder Line1     Ann                         Al\n"
                                   "Breeder Line2     Bob                         Bob\n"
                                   "Breeder Line4     Dee                         Dee\n"
                                   "Hips              OFA-G                       OFA-E\n\n"),
                   std::string::npos)
             << t.Report();
     }},
    {"NewAnimalAsItsOwnSire", "a new animal named as its own sire: that link alone is refused", [](ImportTest&) {},
     [](TDog& a, TDog& s, TDog& d) {
         a.SetName("Narcissus");
         a.SetSex('D');
         a.SetDescription("Red");
         // The sire has the animal's own name, so merging it as a separate animal would be wrong.
         // The other fields and the new dam must still be stored.
         s.SetName("Narcissus");
         d.SetName("Echo");
     },
     true,
     [](ImportTest& t) {
         const TDog narcissus = t.Stored("Narcissus");
         EXPECT_EQ(narcissus.GetSire(), 0);
         EXPECT_EQ(narcissus.GetDam(), t.file->Get_Animal_PermID("Echo"));
         EXPECT_EQ(narcissus.GetSex(), 'D');
         EXPECT_EQ(narcissus.GetDescription(), "Red");
         // Narcissus and Echo: the refused sire has added no record.
         EXPECT_EQ(t.file->GetNumberOfNames(), 2);
         EXPECT_EQ(t.Report(), "Error: Narcissus - Sire entry\n"
                               "Narcissus cannot be its own sire: the link was not imported.\n"
                               "Line 7 of litters.csv.\n\n" +
                                   std::string(75, '-') + "\n\n");
         // The third field is empty because the data set holds no sire to set against the refused
         // one.
         EXPECT_EQ(t.ErrorLines(), "Narcissus,Sire Name,,Narcissus\n");
     }},
    {"StoredAnimalAsItsOwnDam",
     "an animal stored earlier as a parent, named as its own dam: that link alone is refused",
     [](ImportTest& t) { t.Store("Pup", 0, t.StoreWith("Echo", [](TDog& d) { d.SetSex('B'); })); },
     [](TDog& a, TDog&, TDog& d) {
         a.SetName("Echo");
         a.SetMicroChip("42");
         d.SetName("Echo");
     },
     true,
     [](ImportTest& t) {
         const TDog echo = t.Stored("Echo");
         EXPECT_EQ(echo.GetDam(), 0);
         EXPECT_EQ(echo.GetMicroChip(), "42");
         EXPECT_EQ(t.Report(), "Error: Echo - Dam entry\n"
                               "Echo cannot be its own dam: the link was not imported.\n"
                               "Line 7 of litters.csv.\n\n" +
                                   std::string(75, '-') + "\n\n");
     }},
    {"LoopClosedByANewLink", "a new sire link that would make a stored animal its own ancestor is refused",
     [](ImportTest& t) { t.Store("Son", t.Store("Father", t.Store("Grandsire"))); },
     [](TDog& a, TDog& s, TDog&) {
         a.SetName("Grandsire");
         a.SetAKC("GS1");
         // Son's sire is Father and Father's sire is Grandsire, so this link would close a circle.
         // Comparing the two names is not enough: the refusal depends on following Son's ancestors
         // up two generations.
         s.SetName("Son");
     },
     true,
     [](ImportTest& t) {
         const TDog grandsire = t.Stored("Grandsire");
         EXPECT_EQ(grandsire.GetSire(), 0);
         EXPECT_EQ(grandsire.GetAKC(), "GS1");
         EXPECT_EQ(t.Report(), "Error: Grandsire - Sire entry\n"
                               "Son descends from Grandsire, so it cannot be its sire: the link was not imported.\n"
                               "Line 7 of litters.csv.\n\n" +
                                   std::string(75, '-') + "\n\n");
         EXPECT_EQ(t.ErrorLines(), "Grandsire,Sire Name,,Son\n");
     }},
    {"RowWithoutAName", "a row without an animal name is reported, and none of its parents stored", [](ImportTest&) {},
     [](TDog& a, TDog& s, TDog& d) {
         a.SetDescription("Lost");
         s.SetName("Lone Sire");
         d.SetName("Lone Dam");
     },
     true,
     [](ImportTest& t) {
         // The parents have names and could be stored, so the missing name has to be noticed
         // before they are merged. The report names them to help find the row.
         EXPECT_EQ(t.file->GetNumberOfNames(), 0);
         EXPECT_EQ(t.Report(), "Error: row without an animal name - not imported\n"
                               "Its sire: Lone Sire\n"
                               "Its dam: Lone Dam\n"
                               "Line 7 of litters.csv.\n\n" +
                                   std::string(75, '-') + "\n\n");
     }},
    {"DuplicateKey", "a duplicate key goes to the report without a box, and the next row is stored",
     [](ImportTest& t) {
         t.Store("First");
         t.Store("Second");
         // The identifier counter lags, as when two workstations store at once.
         RawRecord header;
         // Two animals are stored, but the header is put back to a lower count. The next new
         // animal then gets an identifier that is already in use, and the store fails on the
         // duplicate key.
         BuildHeaderRecord(header, 1, 1);
         t.file->PutRec(1, header.data());
     },
     [](TDog& a, TDog&, TDog&) { a.SetName("Newcomer"); }, true,
     [](ImportTest& t) {
         EXPECT_EQ(t.file->Get_Animal_PermID("Newcomer"), 0);
         EXPECT_EQ(t.Report(), "Error: Newcomer - not imported: Isam Error: 10230 Class: 1\n"
                               "Cannot add duplicate key\n"
                               "Line 7 of litters.csv.\n\n" +
                                   std::string(75, '-') + "\n\n");
         // One refused row must not block the data set: a further new animal gets an identifier of
         // its own.
         t.Import([](TDog& a, TDog&, TDog&) { a.SetName("Later"); });
         EXPECT_GT(t.file->Get_Animal_PermID("Later"), 0);
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EdgeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const EdgeCase& c, std::ostream* out)
{
    *out << c.what;
}

class ImportEdgeCases : public ImportTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ImportEdgeCases, MergeOrReport)
{
    const EdgeCase& c = GetParam();
    SCOPED_TRACE(c.what);
    c.stored(*this);
    // The source is a full path, while the expected reports show just "litters.csv" and the line
    // number.
    origin = {.source = "/home/u/litters.csv", .line = 7};
    Import(c.incoming, c.ignoreMinorDifferences);
    c.check(*this);
    // No merge shows a message.
    EXPECT_TRUE(messages.empty()) << messages.front().text;
    EXPECT_EQ(programEnds, 0);
}

INSTANTIATE_TEST_SUITE_P(Import, ImportEdgeCases, ::testing::ValuesIn(kEdgeCases),
                         [](const ::testing::TestParamInfo<EdgeCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

// A sire, a dam and the animal itself each conflict; the dam's name holds a
// comma and the animal's description double quotes.
class ImportGolden : public ImportTest {
protected:
    void SetUp() override
    {
        // The base fixture must be set up first, since the stores below need its open data set.
        ImportTest::SetUp();
        StoreWith("Ch Sire", [](TDog& d) {
            d.SetSex('D');
            d.SetAKC("HM1");
            d.SetTitleDate(1, MonthOf(3, 1992));
        });
        StoreWith("Dam, Of Glen", [](TDog& d) {
            d.SetSex('B');
            d.SetBirthDate(EncodeDayNumber(2, 1, 1990, 0));
        });
        StoreWith("Main Rex", [](TDog& d) {
            d.SetSex('D');
            d.SetAKC("HN5");
            d.SetDescription("Tri \"lemon\"");
        });
    }

    // The run as a reader makes it, into the files a reader writes.
    void ImportThroughFiles(uint64_t customization)
    {
        ImportLogFiles files(reports.File("P32report.tmp"), customization);
        TDog animal(*file);
        TDog sire(*file);
        // Each of the three differs from its stored record: the sire in registration number and
        // first title date, the dam in birth date, the animal in registration number and
        // description.
        TDog dam(*file);
        animal.SetName("Main Rex");
        animal.SetAKC("HN6");
        animal.SetDescription("Red");
        sire.SetName("Ch Sire");
        sire.SetSex('D');
        sire.SetAKC("HM2");
        sire.SetTitleDate(1, MonthOf(4, 1993));
        dam.SetName("Dam, Of Glen");
        dam.SetSex('B');
        dam.SetBirthDate(EncodeDayNumber(2, 2, 1990, 0));
        MergedParents run;
        ImportAnimalWithParents(animal, sire, dam, files.Log(), false, {}, run);
        files.Close();
    }
};

TEST_F(ImportGolden, ParentLinesOnlyWithoutBit30)
{
    ImportThroughFiles(0);
    // The same golden report serves both tests: the customization bits change the error list, not
    // the report.
    EXPECT_EQ(reports.Read("P32report.tmp"), exchange_test::Golden("import_report.txt"));
    EXPECT_EQ(reports.Read("ImportErrors.csv"), exchange_test::Golden("import_errors.csv"));
}

TEST_F(ImportGolden, HeaderAndEveryConflictRowWithBit30)
{
    // A second bit is set as well, so the option has to be tested as a bit and not by comparing
    // the whole value.
    ImportThroughFiles(kCustomImportErrorRows | 0x1);
    EXPECT_EQ(reports.Read("P32report.tmp"), exchange_test::Golden("import_report.txt"));
    EXPECT_EQ(reports.Read("ImportErrors.csv"), exchange_test::Golden("import_errors_rows.csv"));
}

// A run of merges leaves out parents it merged before with the same data;
// each row must still end as a merge of its own would end it.
TEST_F(ImportTest, ARunLinksRepeatedParentsAsSingleMergesDo)
{
    // Shared by all the rows below; it is what lets a later row skip a parent, and so what could
    // make a later row end differently.
    MergedParents merged;
    const auto row = [&](const std::string& rowName, const std::string& sireName, const Fill& more = {}) {
        ImportInRun(merged, [&](TDog& a, TDog& s, TDog& d) {
            a.SetName(rowName);
            s.SetName(sireName);
            d.SetName("Dam");
            // Rows without extra data pass an empty filler, which must not be called.
            if (more)
                more(a, s, d);
        });
    };
    row("First", "Sire");
    row("Second", "Sire");
    row("First", "Sire"); // stored, with its parents
    row("Second", "");    // no sire given: the stored one stays
    // The name is known from earlier rows but the data is not the same, so the sire has to be
    // merged again for "7" to be stored.
    row("Third", "Sire", [](TDog&, TDog& s, TDog&) { s.SetMicroChip("7"); });
    // "8" contradicts the "7" just stored, so this row is reported and Fourth gets no sire.
    row("Fourth", "Sire", [](TDog&, TDog& s, TDog&) { s.SetMicroChip("8"); });
    // Changes a record that earlier rows used as a parent: Sire now has a sire itself, and the
    // rows after this must see that.
    row("Sire", "Grand");
    row("Fifth", "Sire");
    // A stored animal without a sire given its own descendant as sire: the
    // loop is refused each time.
    row("Grand", "Fifth");
    // Fifth's sire is Sire and Sire's sire is Grand, so the link closes a circle. The repeated row
    // must be checked and reported again, not passed over as already done.
    row("Grand", "Fifth");

    const int32_t sire = file->Get_Animal_PermID("Sire");
    const int32_t dam = file->Get_Animal_PermID("Dam");
    for (const char* pupName : {"First", "Second", "Third", "Fifth"}) {
        SCOPED_TRACE(pupName);
        EXPECT_EQ(Stored(pupName).GetSire(), sire);
        EXPECT_EQ(Stored(pupName).GetDam(), dam);
    }
    EXPECT_EQ(Stored("Fourth").GetSire(), 0);
    EXPECT_EQ(Stored("Sire").GetMicroChip(), "7");
    EXPECT_EQ(Stored("Sire").GetSire(), file->Get_Animal_PermID("Grand"));
    EXPECT_EQ(Stored("Grand").GetSire(), 0);
    const std::string loop = "Fifth descends from Grand, so it cannot be its sire: the link was not imported.";
    const std::string& text = Report();
    EXPECT_NE(text.find("Error: Fourth - Sire entry"), std::string::npos) << text;
    const size_t first = text.find(loop);
    ASSERT_NE(first, std::string::npos) << text;
    // The search starts one past the first hit, so the refusal must stand in the report twice.
    EXPECT_NE(text.find(loop, first + 1), std::string::npos) << text;
}

// A merge that changes nothing leaves the stored records as they are, their
// revision dates too, unless every store is to be written.
TEST_F(ImportTest, AnUnchangedMergeRewritesOnlyWithSaveAlways)
{
    const Fill row = [](TDog& a, TDog& s, TDog& d) {
        a.SetName("Rex");
        a.SetMicroChip("42");
        s.SetName("Sire");
        d.SetName("Dam");
    };
    Import(row);
    for (const bool saveAlways : {false, true}) {
        SCOPED_TRACE(saveAlways ? "Save Always" : "changes only");
        SaveAlways = saveAlways;
        // Both records get an old revision date on each pass. A rewrite replaces it with today's,
        // so a date still at 100 shows that the record was not written.
        for (const char* animal : {"Rex", "Sire"})
            breed_test::SetRevision(*file, file->Get_Animal_PermID(animal), 100);
        // The dates are set by direct writes; if one had failed, the comparison below would prove
        // nothing.
        ASSERT_TRUE(IsamOkFlag);
        Import(row);
        const int32_t expected = saveAlways ? TodayDayNumber() : 100;
        for (const char* animal : {"Rex", "Sire"})
            EXPECT_EQ(breed_test::RevisionOf(*file, file->Get_Animal_PermID(animal)), expected) << animal;
        EXPECT_EQ(Stored("Rex").GetMicroChip(), "42");
        EXPECT_EQ(Report(), "");
    }
}

TEST_F(ImportTest, TitleListMarksTitlesByAbbreviation)
{
    TDog dog(*file);
    dog.SetTitleDate(2, MonthOf(6, 1999));
    // Case does not matter, and a space or a double quote separates titles as a comma does: FC
    // "CH" without a comma is two of them. The unknown XYZ is passed over.
    ApplyTitleList(dog, "gch, FC \"CH\",,XYZ");
    EXPECT_EQ(dog.GetTitleDate(63), kPubDateHeld);
    EXPECT_EQ(dog.GetTitleDate(1), kPubDateHeld);
    // A title that already has a date keeps it; the mark for "held" must not replace June 1999.
    EXPECT_EQ(dog.GetTitleDate(2), MonthOf(6, 1999));
    EXPECT_EQ(dog.GetTitleDate(3), kPubDateNone);
    // An empty item matches no title, also none without an abbreviation.
    EXPECT_EQ(dog.GetTitleDate(4), kPubDateNone);
}

// "#17" would select animal 17 by its identifier: the record is not merged
// anywhere, and the report says why.
TEST_F(ImportTest, NamesBeginningWithAHashAreNotImported)
{
    const int32_t seventeen = StoreWith("Seventeen", [](TDog& d) { d.SetAKC("HN17"); });
    // Built from the identifier the store returned, so the text does point at an existing animal
    // whatever number it got.
    const std::string hash = "#" + std::to_string(seventeen);
    const struct {
        const char* animal;
        std::string sire;
        std::string dam;
        std::string line;
    } cases[] = {
        {"", "", "", "Error: " + hash + " - not imported: Name can't start with '#' symbol."},
        {"Puppy", hash, "", "Error: Puppy - not imported: Name can't start with '#' symbol. (Sire Name " + hash + ")"},
        {"Puppy", "", hash, "Error: Puppy - not imported: Name can't start with '#' symbol. (Dam Name " + hash + ")"},
    };
    for (const auto& c : cases) {
        // Emptied for each case, because the report is compared as a whole.
        report = MemoryLineSink();
        Import([&](TDog& a, TDog& s, TDog& d) {
            // An empty animal name in the table means that the animal itself carries the hash
            // name.
            a.SetName(*c.animal ? c.animal : hash);
            a.SetAKC("HN99");
            s.SetName(c.sire);
            d.SetName(c.dam);
        });
        EXPECT_EQ(Report(), c.line + "\n\n" + std::string(75, '-') + "\n\n");
    }
    // Had the hash been taken as an identifier, the incoming HN99 would have met this record.
    EXPECT_EQ(Stored("Seventeen").GetAKC(), "HN17");
    // Puppy is not stored either: a hash name on one parent refuses the whole row.
    EXPECT_EQ(file->GetNumberOfNames(), 1);

    // The readers' own look-ups read "#17" as a name too.
    TDog dog(*file);
    // A failed look-up leaves the identifier at 0 and the name as it was asked for, so the caller
    // can go on with a new animal.
    EXPECT_FALSE(RecallStoredByName(dog, hash));
    EXPECT_EQ(dog.GetPermID(), 0);
    EXPECT_EQ(dog.GetName(), hash);
    // Names are found without regard to case.
    EXPECT_TRUE(RecallStoredByName(dog, "SEVENTEEN"));
    EXPECT_EQ(dog.GetPermID(), seventeen);
}

TEST_F(ImportTest, ARecordThatCannotBeStoredIsReportedAndTheNextIsImported)
{
    SetFileFaultPlan(FileFaultPlan{.failWrite = 1});
    Import([](TDog& a, TDog&, TDog&) { a.SetName("Unlucky"); });
    // The plan has to be cleared before the second import, so that Lucky meets a file that works
    // again.
    ClearFileFaultPlan();
    Import([](TDog& a, TDog&, TDog&) { a.SetName("Lucky"); });
    EXPECT_TRUE(Report().starts_with("Error: Unlucky - not imported: Isam Error: ")) << Report();
    EXPECT_EQ(Stored("Unlucky").GetPermID(), 0);
    EXPECT_GT(Stored("Lucky").GetPermID(), 0);
    EXPECT_EQ(programEnds, 0);
    // Expects no messages, and prints the text of each one if there are some.
    for (const ModelMessage& m : messages)
        ADD_FAILURE() << m.text;
}

TEST_F(ImportTest, AnAliasTheDataSetFailsToStoreIsReported)
{
    // Stored before the fault is set, so that the failing write belongs to the alias and not to
    // its owner.
    Store("Daughter");
    TDog owner(*file);
    SetFileFaultPlan(FileFaultPlan{.failWrite = 1});
    ImportAliasLine(owner, "Daughter", "Ghost", report, {.source = "/home/u/set.da2", .line = 9});
    ClearFileFaultPlan();
    EXPECT_TRUE(Report().starts_with("Ghost - Alias Record was not added\nas an Alias for Daughter.\nIsam Error: "))
        << Report();
    EXPECT_TRUE(Report().ends_with("\nLine 9 of set.da2.\n\n" + std::string(75, '-') + "\n\n")) << Report();
    // The alias must not appear on the owner when its own record could not be added.
    EXPECT_FALSE(Stored("Daughter").IsAlias("Ghost"));
    EXPECT_EQ(programEnds, 0);
    for (const ModelMessage& m : messages)
        ADD_FAILURE() << m.text;
}

TEST_F(ImportTest, AReportThatCannotBeWrittenStopsTheImport)
{
    struct FailingSink : LineSink {
        void WriteLine(std::string_view) override { throw ReportWriteError("disk full"); }
    } failing;
    ImportLog broken{failing, errors};
    TDog animal(*file);
    TDog sire(*file);
    TDog dam(*file);
    // A hash name is refused with a report line and needs no store, so the failing sink is reached
    // at once.
    animal.SetName("#1");
    MergedParents run;
    // Storage errors become report lines, but a failed report has nowhere to go. The exception
    // must pass through the merge to the caller.
    EXPECT_THROW(ImportAnimalWithParents(animal, sire, dam, broken, true, {}, run), ReportWriteError);
}

TEST(QuoteField, QuotesOnlyCommasAndDoubleQuotes)
{
    // Inner quotes are doubled and the field is enclosed, so a single double quote becomes four. A
    // leading space alone needs no quoting.
    const struct {
        const char* text;
        const char* quoted;
    } cases[] = {
        {"", ""},
        {"Plain Name", "Plain Name"},
        {"Smith, Rex", "\"Smith, Rex\""},
        {"Tri \"lemon\"", "\"Tri \"\"lemon\"\"\""},
        {"\"", "\"\"\"\""},
        {" lead", " lead"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuoteField(c.text), c.quoted) << c.text;
}

TEST_F(ImportTest, TheErrorListNeedsAReportsFolder)
{
    ReportsFolder.clear();
    // The report has a path of its own here; the empty reports folder alone makes the constructor
    // throw, before any row is merged.
    EXPECT_THROW(ImportLogFiles(reports.File("P32report.tmp"), 0), ReportWriteError);
}

} // namespace
