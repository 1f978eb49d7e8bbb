/*
 * Runs delimited files through the import and checks what is stored, what the report says and
 * which dates are announced beforehand. Round trip tests export the fixture's data set, make an
 * empty one current, derive the column choices from the exported header and compare the animals of
 * both data sets. Other tests write a short text to a scratch folder and import it with choices
 * made by hand or from a header. The current data set and the reports folder are globals shared by
 * these steps, so the test class swaps them and restores them at teardown. Smaller tests call the
 * line splitting, header and date format functions directly.
 */
#include "exchange/delimited/delimited_date_check.h"
#include "exchange/delimited/delimited_export.h"
#include "exchange/delimited/delimited_file_text.h"
#include "exchange/delimited/delimited_import.h"
#include "exchange/delimited/delimited_import_fields.h"
#include "exchange/import/imported_text_file.h"
#include "model/field_parsing.h"
#include "model/text_encoding.h"
#include "tests/exchange/delimited_fixture.h"
#include "tests/exchange/quoted_texts.h"
#include "tests/exchange/scripted_progress.h"
#include "tests/model/file_bytes.h"

#include <algorithm>
#include <utility>

using namespace delimited_test;
using namespace std::string_literals;

namespace {

// Adds to the shared fixture a way to import into a second, empty data set while the first stays
// open for comparison.
class DelimitedImportTest : public DelimitedTest {
protected:
    // The globals are put back before the base class tears down, so that it finds its own data set
    // current again. original_ is filled only after a switch to an empty data set; without one,
    // nothing is closed here.
    void TearDown() override
    {
        ReportsFolder = savedReports_;
        if (original_) {
            CloseBreedFile(CurrentBreedFile);
            CurrentBreedFile = std::move(original_);
        }
        DelimitedTest::TearDown();
    }

    // An empty data set with the fixture's titles, headings and kennel club
    // becomes the current one; the fixture's stays open aside.
    void SwitchToEmptyDataSet(const std::string& dataSet = "Empty")
    {
        original_ = std::move(CurrentBreedFile);
        CurrentBreedFile = Breed_File::Init(folder.File(dataSet), false, false);
        ASSERT_TRUE(CurrentBreedFile);
        // Only the BreedSettings part is assigned, so titles, headings and kennel club carry over
        // while the animals do not. The headers of an export name the same columns in the new data
        // set only because these settings are equal.
        static_cast<BreedSettings&>(*CurrentBreedFile) = static_cast<const BreedSettings&>(*original_);
    }

    // The columns of `header` as the dialog first shows them when the user
    // has lined every program field up with the column of its name: each
    // column that names a program field faces it and is ticked.
    DelimitedImportChoices ChoicesFor(const std::string& header, char delimiter = ',')
    {
        DelimitedImportChoices choices;
        choices.delimiter = delimiter;
        const HeaderMasks masks = CurrentHeaderMasks();
        const HeaderMatcher matcher(*CurrentBreedFile, masks);
        // A name can be known to the matcher and still not be a field the import takes, so both
        // are asked.
        const std::vector<DelimitedColumn> offered = ImportFieldColumns(*CurrentBreedFile);
        for (const std::string& text : SplitDelimitedLine(header, delimiter, '"')) {
            const DelimitedColumn column = matcher.Match(text);
            const bool imported = std::find(offered.begin(), offered.end(), column) != offered.end();
            // A column that is not imported still gets an entry, empty and unticked. The choices
            // are matched to the file by position, so leaving one out would shift all the columns
            // after it.
            choices.columns.push_back({imported ? column : DelimitedColumn{}, imported});
        }
        return choices;
    }

    // Imports `text` as a file; the report.
    std::string ImportText(const std::string& text, DelimitedImportChoices choices, bool completes = true)
    {
        out.Write("in.csv", text);
        choices.fileName = out.File("in.csv");
        ScriptedProgress progress;
        EXPECT_EQ(ImportDelimitedRecords(*CurrentBreedFile, out.File("report.txt"), choices, progress), completes);
        return out.Read("report.txt");
    }

    // Looks in whichever data set is current, by the name as stored, that is without titles and in
    // its final letter case. The tests take a permanent ID of 0 in the result to mean that no such
    // animal exists.
    TDog Stored(const std::string& animal)
    {
        TDog dog(*CurrentBreedFile);
        dog.RecallData(CurrentBreedFile->Get_Animal_PermID(animal));
        return dog;
    }

    // The fixture's data set while an empty one is current, otherwise null. TearDown uses it to
    // tell whether a switch is still open.
    std::unique_ptr<Breed_File> original_;
    // Redirects the global reports folder to the scratch folder as soon as the test object is
    // built and keeps the old value for TearDown. The scratch folder belongs to the base class, so
    // it already exists at this point.
    std::string savedReports_ = std::exchange(ReportsFolder, out.Path().string());
};

// The fields the round trip covers, as text.
std::vector<std::string> CoveredFields(TDog& dog, TDog& sire, TDog& dam)
{
    // Breeder and owner are missing here because their lines come back joined and cannot be equal;
    // the round trip test checks them by themselves.
    std::vector<std::string> fields = {dog.GetName(),
                                       std::string(1, dog.GetSex()),
                                       dog.GetBirthDate("YYYYMMDD"),
                                       dog.GetDeathDate("YYYYMMDD"),
                                       dog.GetCauseDeath(),
                                       dog.GetAKC(),
                                       dog.GetOtherBody(),
                                       dog.GetOtherReg(),
                                       dog.GetICountry(),
                                       dog.GetRegNumber(),
                                       dog.GetDescription(),
                                       dog.GetMicroChip(),
                                       dog.GetDNAIdent(),
                                       sire.GetName(),
                                       sire.GetAKC(),
                                       std::to_string(sire.GetTitleDate(0)),
                                       dam.GetName(),
                                       dam.GetAKC()};
    // Title 1, which the daughter holds without a date, and title 4, which has no abbreviation and
    // so no column, are not compared.
    for (int32_t title : {0, 2, 3, 5})
        fields.push_back(std::to_string(dog.GetTitleDate(title)));
    for (int32_t heading = 1; heading <= 6; ++heading)
        fields.push_back(dog.GetClearance(heading));
    return fields;
}

// The data set is a parameter so that the same animal can be read from both sides of a round trip.
// Parents are followed by ID within that data set, since an ID means nothing in the other one. A
// parent that is not linked stays a blank record, which has to be equally blank on both sides.
std::vector<std::string> CoveredFieldsOf(Breed_File& file, const std::string& name)
{
    TDog dog(file);
    dog.RecallData(file.Get_Animal_PermID(name));
    TDog sire(file);
    TDog dam(file);
    if (dog.GetSire() > 0)
        sire.RecallData(dog.GetSire());
    if (dog.GetDam() > 0)
        dam.RecallData(dog.GetDam());
    return CoveredFields(dog, sire, dam);
}

TEST_F(DelimitedImportTest, TheExportOfEveryColumnComesBackIntoAnEmptyDataSet)
{
    ScriptedProgress exportProgress;
    const std::string exported = out.File("all.csv");
    ASSERT_TRUE(WriteDelimitedDataSetFile(*file, exported, Offered(), CurrentHeaderMasks(), exportProgress));
    const std::string text = FileBytes(exported);
    SwitchToEmptyDataSet();
    // The choices come from the header actually written, and after the switch, because ChoicesFor
    // matches names against the current data set.
    DelimitedImportChoices choices = ChoicesFor(HeaderAndSample(text).header);
    choices.fileName = exported;
    // Format 0 with a slash is mm/dd/yyyy, the order in which the fixture's locale writes short
    // dates.
    choices.dateMask = DateFormatMask(0, '/');
    ScriptedProgress progress;
    ASSERT_TRUE(ImportDelimitedRecords(*CurrentBreedFile, out.File("report.txt"), choices, progress));
    EXPECT_EQ(out.Read("report.txt"), "");
    // One meter is expected, with a range in whole kilobytes plus one: a text of 2500 bytes gives
    // 2500 / 1024 + 1 = 3.
    EXPECT_EQ(progress.meters, (std::vector<std::string>{"Read Progress / " + std::to_string(text.size() / 1024 + 1)}));

    for (const char* animal : {"Main Street Lady", "Sire One", "Dam Two", "Orphan"})
        EXPECT_EQ(CoveredFieldsOf(*CurrentBreedFile, animal), CoveredFieldsOf(*original_, animal)) << animal;
    // Breeder and owner lines come back joined in line 1.
    EXPECT_EQ(Stored("Main Street Lady").GetBreeder(1), "Ann Smith/Bob Jones");
    EXPECT_EQ(Stored("Main Street Lady").GetOwner(1), "Carol");
}

TEST_F(DelimitedImportTest, TextsHoldingQuotesAndTheDelimiterComeBackUnchanged)
{
    // A heading without a name has no column, so its clearance would be lost on the way. Naming
    // the other four gives all six a column for the quoted texts.
    for (const int heading : {2, 4, 5, 6})
        file->SetMedHeading(heading, "Heading " + std::to_string(heading));
    // Names lose their double quotes to the title stripping.
    const int32_t quotedSire = StoreWith("Sire Q, Jr; the | First", [](TDog& dog) {
        dog.SetSex('D');
        dog.SetAKC(R"("a",b)");
    });
    // The name holds all three delimiters, so in each pass at least one field contains the
    // delimiter in use and must be quoted to stay whole.
    const std::string quotedName = "HRH, THEODORE; INFINITE | REGNANT";
    StoreWith(quotedName, [&](TDog& dog) {
        dog.SetSire(quotedSire);
        dog.SetDam(dam);
        exchange_test::FillTextsWithQuotes(dog);
    });
    for (const char delimiter : {',', ';', '|'}) {
        SCOPED_TRACE(delimiter);
        DelimitedLayout layout = Offered();
        layout.delimiter = delimiter;
        ScriptedProgress exportProgress;
        const std::string exported = out.File("quoted.csv");
        ASSERT_TRUE(WriteDelimitedDataSetFile(*file, exported, layout, CurrentHeaderMasks(), exportProgress));
        // to_string turns the character into its code, so the passes use the data sets Empty44,
        // Empty59 and Empty124. Distinct names keep a pass from opening the animals of the one
        // before.
        SwitchToEmptyDataSet("Empty" + std::to_string(delimiter));
        DelimitedImportChoices choices = ChoicesFor(HeaderAndSample(FileBytes(exported)).header, delimiter);
        choices.fileName = exported;
        ScriptedProgress progress;
        ASSERT_TRUE(ImportDelimitedRecords(*CurrentBreedFile, out.File("report.txt"), choices, progress));
        EXPECT_EQ(out.Read("report.txt"), "");
        EXPECT_EQ(CoveredFieldsOf(*CurrentBreedFile, quotedName), CoveredFieldsOf(*original_, quotedName));
        // The fixture's data set becomes current again within the loop, since the next switch
        // moves the current one into original_. If an assertion ends the test earlier, TearDown
        // does the same work.
        CloseBreedFile(CurrentBreedFile);
        CurrentBreedFile = std::move(original_);
    }
}

TEST_F(DelimitedImportTest, ColumnsAreReadInPlaceWhetherTickedOrNot)
{
    using enum DelimitedField;
    SwitchToEmptyDataSet();
    DelimitedImportChoices choices;
    choices.delimiter = ';';
    choices.dateMask = DateFormatMask(2, '-'); // dd-mm-yyyy
    choices.nameCase = TextCase::Proper;
    // The header texts "Born" and "Colour" match no program field, which shows that columns are
    // taken by position. Breeder is unticked but still occupies the second place, and the two
    // values beyond the eighth column are ignored.
    choices.columns = {{{AnimalName}, true},  {{Breeder}, false},         {{BirthShortDate}, true},
                       {{SireName}, true},    {{DamName}, true},          {{MedicalHeading, 3}, true},
                       {{Description}, true}, {{TitleDateShort, 2}, true}};
    ImportText(
        "Name;Breeder;Born;Sire;Dam;Eyes;Colour;FC\r\n"
        "fc main street max cd;Ann Smith;24-12-1999;\"sire one ch\";;CERF;\"tri; red\";05/2003;extra;columns\r\n",
        choices);
    // "fc main street max cd" loses a title at each end and gets capitals, so this is the name to
    // look up.
    TDog max = Stored("Main Street Max");
    ASSERT_GT(max.GetPermID(), 0);
    EXPECT_EQ(max.GetBreeder(1), "");
    EXPECT_EQ(max.GetBirthDate("YYYYMMDD"), "19991224");
    EXPECT_EQ(max.GetClearance(3), "CERF");
    EXPECT_EQ(max.GetDescription(), "Tri; Red");
    // FC is also stripped from the name, but the date in its own column wins over the mere mark
    // that the title is held. The value 05/2003 is read as month and year although the chosen date
    // format is dd-mm-yyyy.
    EXPECT_EQ(max.GetTitleDate(2), MonthOf(5, 2003));
    // The titles stripped from the names are held without a date.
    EXPECT_EQ(max.GetTitleDate(5), kPubDateHeld);
    // No row describes this animal: it is created from the sire column alone, takes its sex from
    // that role and keeps the CH stripped from its name. The empty dam column creates nothing and
    // leaves the link at 0.
    TDog storedSire = Stored("Sire One");
    ASSERT_EQ(max.GetSire(), storedSire.GetPermID());
    EXPECT_EQ(storedSire.GetSex(), 'D');
    EXPECT_EQ(storedSire.GetTitleDate(1), kPubDateHeld);
    EXPECT_EQ(max.GetDam(), 0);
}

TEST_F(DelimitedImportTest, AnEmptyValueKeepsTheStoredOne)
{
    DelimitedImportChoices choices = ChoicesFor("Animal Name,Breeder,Owner");
    EXPECT_EQ(ImportText("Animal Name,Breeder,Owner\r\n\"Main Street Lady\",,Dave\r\n", choices), "");
    TDog lady = Stored("Main Street Lady");
    EXPECT_EQ(lady.GetBreeder(1), "Ann Smith");
    EXPECT_EQ(lady.GetOwner(1), "Dave");
}

TEST_F(DelimitedImportTest, UnicodeFilesAreStoredInWindows1252)
{
    const DelimitedImportChoices choices = ChoicesFor("Animal Name,Owner");
    // The three texts hold the same letter, as two bytes in UTF-8 and as the single byte FC in
    // Windows-1252. The literal is split after the byte order mark because a hex escape takes as
    // many hex digits as follow, and the A of "Animal" would be read as one.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"UTF-8 with BOM", "\xEF\xBB\xBF"
                           "Animal Name,Owner\nRex,M\xC3\xBCller\n"},
        {"UTF-8", "Animal Name,Owner\nRex,M\xC3\xBCller\n"},
        {"Windows-1252", "Animal Name,Owner\nRex,M\xFCller\n"},
    };
    for (const auto& c : cases) {
        ImportText(c.text, choices);
        EXPECT_EQ(Stored("Rex").GetOwner(1), "M\xFCller") << c.name;
    }
    // The three bytes are one Chinese character, which Windows-1252 cannot hold. The reader is
    // called directly so that its exception can be caught; the line it names counts from 1 and
    // includes the header.
    out.Write("wide.csv", "Animal Name,Owner\nRex,Muller\nMax,\xE4\xB8\xAD\n");
    try {
        ReadImportedTextFile(out.File("wide.csv"));
        ADD_FAILURE() << "no error";
    } catch (const ImportTextLineError& error) {
        EXPECT_EQ(error.line, 3);
    }
}

TEST_F(DelimitedImportTest, HeaderAndSampleLines)
{
    // A line of spaces and tabs counts as blank when the sample is sought, and lines after the
    // sample play no part. Without a sample, or without any text, the strings are empty and no
    // error is raised.
    const struct {
        const char* name;
        std::string text;
        std::string header;
        std::string sample;
    } cases[] = {
        {"blank lines before the sample", "A,B\r\n\r\n  \t\r\nx,y\r\nz\r\n", "A,B", "x,y"},
        {"a header alone", "A,B\r\n", "A,B", ""},
        {"only blank lines after it", "A,B\n\n   \n\n", "A,B", ""},
        {"no line end", "A,B", "A,B", ""},
        {"an empty file", "", "", ""},
    };
    for (const auto& c : cases) {
        const DelimitedFileStart start = HeaderAndSample(c.text);
        EXPECT_EQ(start.header, c.header) << c.name;
        EXPECT_EQ(start.sample, c.sample) << c.name;
    }
}

TEST_F(DelimitedImportTest, DamagedFilesEndWithTheirReport)
{
    const DelimitedImportChoices choices = ChoicesFor("Animal Name,Owner,Eyes");
    const std::string header = "Animal Name,Owner,Eyes\r\n";
    // The s suffix on the text with NUL bytes keeps its full length; a plain literal would end at
    // the first NUL when converted. The long field is 5 << 20 = 5,242,880 characters.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"cut inside a quoted field", header + "Rex,\"Ann, Bob"},
        {"last line without its end", header + "Rex,Ann,CERF"},
        {"a line of several megabytes", header + "Rex," + std::string(5 << 20, 'a') + ",CERF\r\n"},
        {"NUL bytes and noise", header + "Re\0x,\x01\xFF\x80,\"\"\"\r\n\0\0\0"s + "\r\n"},
        {"an empty file", ""},
        {"quotes alone", header + "\"\"\"\"\"\",\",\",\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // ImportText itself expects each run to complete, so this call is the check for every
        // case.
        ImportText(c.text, choices);
    }
    EXPECT_GT(Stored("Rex").GetPermID(), 0);
}

TEST_F(DelimitedImportTest, DatesThatDoNotFitTheFormatAreNamedBeforeAndCountedAfter)
{
    using enum DelimitedField;
    const std::string text = "Name,Born,Died\r\n"
                             "Rex,10/04/2018,\r\n"
                             "Max,20/08/2018,May 29 1978 \r\n"
                             "\r\n"
                             "Kit,31/12/2019,\r\n"
                             "Tig,,Y\r\n"
                             "Bo,,01/02/2003\r\n";
    DelimitedImportChoices choices;
    choices.columns = {{{AnimalName}, true}, {{BirthShortDate}, true}, {{DeathShortDate}, true}};
    const std::vector<MisfitDateColumn> misfits = MisfitDateColumns(text, choices);
    // The question before the import names only columns that fit badly. Born has 2 of 3 values
    // unread and is listed; Died has 1 of 3 and is not, as "Y" does not count as unread. The
    // report after the import names both.
    ASSERT_EQ(misfits.size(), 1U) << "two death dates of three read";
    // The index counts from 0, while the question and the report count from 1 and call this column
    // 2. Empty cells are not values, which makes 3 of the 5 rows.
    EXPECT_EQ(misfits[0].column, 1U);
    EXPECT_EQ(misfits[0].name, "Born");
    EXPECT_EQ(misfits[0].values, 3U);
    EXPECT_EQ(misfits[0].unread, 2U) << "10/04/2018 reads, month first";
    EXPECT_EQ(misfits[0].samples, (std::vector<std::string>{"20/08/2018", "31/12/2019"}));
    EXPECT_EQ(MisfitDateQuestion(misfits, "mm/dd/yyyy"),
              "Column 2 (Born): 2 of 3 dates do not read as mm/dd/yyyy, for example \"20/08/2018\" and "
              "\"31/12/2019\".\nDates that do not read are left blank.\nRead the file with this date format all the "
              "same?");
    // Day first, all three birth dates read. The one death date in words still does not, but it
    // alone is too little to list the column.
    DelimitedImportChoices dayFirst = choices;
    dayFirst.dateMask = DateFormatMask(2, '/');
    EXPECT_TRUE(MisfitDateColumns(text, dayFirst).empty());
    choices.columns[1].ticked = false;
    EXPECT_TRUE(MisfitDateColumns(text, choices).empty()) << "an unticked column is not tested";

    choices.columns[1].ticked = true;
    EXPECT_EQ(ImportText(text, choices),
              "Column 2 (Born): 2 dates did not read as mm/dd/yyyy and were left blank, in lines 3, 5.\n"
              "Column 3 (Died): 1 date did not read as mm/dd/yyyy and was left blank, in line 3.\n\n" +
                  std::string(75, '-') + "\n\n");
    EXPECT_EQ(Stored("Rex").GetBirthDate("YYYYMMDD"), "20181004");
    // A date that does not read costs only that field: the animal is stored and its birth date
    // stays empty.
    EXPECT_EQ(Stored("Max").GetBirthDate(), kNoDate);
}

TEST_F(DelimitedImportTest, ADayFirstExportReadsBackByTheFormatItsHeaderNames)
{
    // Overrides the fixture's month first settings until the test ends. Export and ChoicesFor must
    // both run under it, because the names in the header are matched against the masks of the
    // moment.
    const ScopedDateSettings dayFirst{LocaleWith("dd/MM/yyyy", "d MMMM yyyy", '/')};
    ScriptedProgress exportProgress;
    const std::string exported = out.File("dayfirst.csv");
    ASSERT_TRUE(WriteDelimitedDataSetFile(*file, exported, Offered(), CurrentHeaderMasks(), exportProgress));
    const std::string header = HeaderAndSample(FileBytes(exported)).header;
    const std::optional<DateFormatChoice> named = DateFormatOfHeader(SplitDelimitedLine(header, ',', '"'));
    ASSERT_TRUE(named);
    EXPECT_EQ(named->format, 2);
    EXPECT_EQ(named->separator, '/');
    SwitchToEmptyDataSet();
    DelimitedImportChoices choices = ChoicesFor(header);
    choices.fileName = exported;
    choices.dateMask = DateFormatMask(named->format, named->separator);
    ScriptedProgress progress;
    ASSERT_TRUE(ImportDelimitedRecords(*CurrentBreedFile, out.File("report.txt"), choices, progress));
    EXPECT_EQ(out.Read("report.txt"), "");
    EXPECT_EQ(Stored("Main Street Lady").GetBirthDate(), EncodeDayNumber(5, 5, 1995, 0));
    // The birth date, 5 May, reads the same in either order. Only the death date, with a 1 and a
    // 2, would show day and month swapped.
    EXPECT_EQ(Stored("Main Street Lady").GetDeathDate(), EncodeDayNumber(1, 2, 2005, 0));

    // The first name that yields a format decides, so "Death (mm-dd-yy)" wins over the birth
    // column after it. In the last case nothing does: a long date form, the unknown name "Born",
    // an unclosed bracket and an empty one. Its separator is not compared.
    const struct {
        std::vector<std::string> names;
        std::optional<int> format;
        char separator;
    } cases[] = {
        {{"Name", "Death (mm-dd-yy)", "Birth (DD/MM/YYYY)"}, 1, '-'},
        {{"Birth (dd.NNN.yyyy)"}, 4, '.'},
        {{"Birth (d MMMM yyyy)", "Born (DD/MM/YYYY)", "Birth (", "Birth ()"}, std::nullopt, '/'},
    };
    for (const auto& c : cases) {
        const std::optional<DateFormatChoice> found = DateFormatOfHeader(c.names);
        ASSERT_EQ(found.has_value(), c.format.has_value()) << c.names[0];
        if (found) {
            EXPECT_EQ(found->format, *c.format);
            EXPECT_EQ(found->separator, c.separator);
        }
    }
}

TEST_F(DelimitedImportTest, CancelStopsBeforeTheNextLine)
{
    DelimitedImportChoices choices = ChoicesFor("Animal Name");
    out.Write("in.csv", "Animal Name\r\nRex\r\n");
    choices.fileName = out.File("in.csv");
    // The scripted progress cancels at the meter of this name, and the import answers with false.
    // Rex, in the first data row, must not have been stored by then.
    ScriptedProgress stopping{"Read Progress"};
    EXPECT_FALSE(ImportDelimitedRecords(*CurrentBreedFile, out.File("report.txt"), choices, stopping));
    EXPECT_EQ(Stored("Rex").GetPermID(), 0);
}

TEST(DelimitedDateFormats, TheSeparatorIsWrittenAndReadAsItself)
{
    // The locale separates with a dot, so the cases with other separators show that the chosen one
    // is used and not the locale's.
    ScopedDateSettings dates{LocaleWith("MM/dd/yyyy", "MMMM d, yyyy", '.')};
    // The last case takes the letter d as separator, which must not be confused with a day mark:
    // dd, d, NNN, d, yy gives "dddNNNdyy". Two-digit years are read as 1999.
    const struct {
        int format;
        char separator;
        const char* text;
        const char* date;
    } cases[] = {
        {0, '/', "mm/dd/yyyy", "12/24/1999"},   {1, '-', "mm-dd-yy", "12-24-99"},   {3, '.', "dd.mm.yy", "24.12.99"},
        {4, ' ', "dd NNN yyyy", "24 Dec 1999"}, {5, 'd', "dddNNNdyy", "24dDecd99"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateFormatText(c.format, c.separator), c.text) << c.text;
        std::string converted;
        ConvertDateField(c.date, DateFormatMask(c.format, c.separator), "YYYYMMDD", converted);
        EXPECT_EQ(converted, "19991224") << c.text;
    }
}

// Cut by the square of its length, this header would take minutes.
TEST(DelimitedLines, AHeaderOfManyColumnsIsSplitInLinearTime)
{
    std::string header;
    for (int column = 0; column < 300000; ++column)
        header += "a,";
    // The header ends with a delimiter, and that adds no empty field: 300000 times "a," gives
    // 300000 fields, not 300001.
    EXPECT_EQ(SplitDelimitedLine(header, ',', '"').size(), 300000u);
}

// A small stand-in for a breed club's export: a row naming its animal as its
// own sire, a row without a name, a sire of the wrong sex and descriptions
// longer than the field. Nothing stops the run or shows a message; each
// refusal has its lines in the report, and the cut values are counted.
TEST_F(DelimitedImportTest, ARealFileImportsWithoutAMessageAndReportsEveryRefusal)
{
    const std::string header = "Animal Name,Sire's Name,Dam's Name,Description";
    const DelimitedImportChoices choices = ChoicesFor(header);
    // The field holds 30 characters, and the 30th of this text is the blank before "and". It tests
    // that the cut also drops a blank left at the end.
    const std::string longer = std::string(29, 'a') + " and more";
    const std::string report = ImportText(header +
                                              "\r\n"
                                              "Selfie,Selfie,Dam Two,Red\r\n"
                                              ",Lone Sire,Lone Dam,Lost\r\n"
                                              "Pup,Dam Two,,Fawn\r\n"
                                              "Long One,,," +
                                              longer + "\r\n" + "Long Two,,," + std::string(40, 'b') + "\r\n",
                                          choices);

    EXPECT_TRUE(messages.empty()) << MessageTexts();
    EXPECT_EQ(programEnds, 0);
    const std::string sep = "\n" + std::string(75, '-') + "\n\n";
    // Blocks are searched for one by one, so their order in the report is free. For Pup only the
    // first line is compared.
    for (const std::string& block :
         {"Error: Selfie - Sire entry\nSelfie cannot be its own sire: the link was not imported.\nLine 2 of in.csv.\n" +
              sep,
          "Error: row without an animal name - not imported\nIts sire: Lone Sire\nIts dam: Lone Dam\n"
          "Line 3 of in.csv.\n" +
              sep,
          "Error: Pup - Sire entry\n"s, "Description: 2 values cut to 30 characters\n" + sep})
        EXPECT_NE(report.find(block), std::string::npos) << block << "\nin\n" << report;

    const TDog selfie = Stored("Selfie");
    // A refused link costs only that link; the dam and the description of the same row are stored.
    EXPECT_EQ(selfie.GetSire(), 0);
    EXPECT_EQ(selfie.GetDam(), Stored("Dam Two").GetPermID());
    EXPECT_EQ(selfie.GetDescription(), "Red");
    // A row without a name is dropped whole, so its parents are not created either, although an
    // unknown sire in a named row would be.
    EXPECT_EQ(Stored("Lone Sire").GetPermID(), 0);
    EXPECT_EQ(Stored("Lone Dam").GetPermID(), 0);
    // The fixture stores Dam Two with the sex B, so she is refused as a sire while the rest of the
    // row is kept.
    EXPECT_EQ(Stored("Pup").GetSire(), 0);
    EXPECT_EQ(Stored("Pup").GetDescription(), "Fawn");
    // The cut leaves no blank at the end.
    EXPECT_EQ(Stored("Long One").GetDescription(), std::string(29, 'a'));
    EXPECT_EQ(Stored("Long Two").GetDescription(), std::string(30, 'b'));
}

} // namespace
