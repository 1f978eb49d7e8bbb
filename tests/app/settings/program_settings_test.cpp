/*
 * Checks how ProgramSettings and the settings store exchange values: what is read, what falls back
 * to a default, and what is written or removed. Most tests follow one path, in which values are
 * put into the fixture's store or set on the object, passed through ReadRegistrySettings or
 * WriteRegistrySettings, and then compared on the other side. A second ProgramSettings is often
 * read back, so that values left in the first object cannot hide a failed write. A few tests need
 * no store and check only conversions, fonts or the errors thrown for wrong names and types.
 */
#include "app/settings/font_style_text.h"
#include "app/settings/program_settings.h"
#include "app/settings/registry_settings.h"
#include "tests/app/support/qt_printers.h"
#include "tests/app/support/settings_fixture.h"

#include <gtest/gtest.h>

namespace {

// The sections written even when Save Settings is off, in alphabetical order to match
// SortedGroups().
QStringList BaseSections()
{
    return {"Country Abbreviations", "Customization", "Dates", "Help", "Options", "Reports", "Screen Font"};
}

QStringList SortedGroups(QSettings& store)
{
    // QStringList compares in order, so sorting keeps the result independent of the order in which
    // the store lists its groups.
    QStringList groups = store.childGroups();
    groups.sort();
    return groups;
}

TEST(ProgramSettings, FreshUserGetsDefaultsAndWritesTheSevenBaseSections)
{
    SettingsFixture fixture;
    ProgramSettings settings(SettingsFixture::Folders());
    ReadRegistrySettings(settings, fixture.Opener());

    EXPECT_TRUE(settings.Bool("Help", "Button Titles"));
    EXPECT_EQ(settings.Int("Help", "Help Delay"), 1500);
    EXPECT_EQ(settings.Text("Options", "Picture Name"), "BreedPicture.jpg");
    // The folder defaults are built on the folders given to the constructor, not on fixed texts.
    EXPECT_EQ(settings.Text("Options", "Backup Directory"), "/start/Backup/");
    EXPECT_EQ(settings.Text("Options", "Report Directory"), "/start/Reports/");
    EXPECT_EQ(settings.Int("Sequential", "Date"), -1);
    EXPECT_EQ(settings.Text("Pedigree", "Certify_2"), "Signed:" + QString(35, '_') + "  Date:" + QString(11, '_'));
    EXPECT_EQ(settings.CustomizationCode(), 0u);

    EXPECT_TRUE(WriteRegistrySettings(settings, fixture.Opener()).isEmpty());
    auto store = fixture.Store();
    EXPECT_EQ(SortedGroups(*store), BaseSections());
    // An empty list still writes its Count, as 0.
    EXPECT_EQ(store->value("Country Abbreviations/Count").toInt(), 0);
    // A true value is stored as the text 1, not as the word true.
    EXPECT_EQ(store->value("Help/Button Titles").toString(), "1");
    // With a code of 0 neither the code nor the header file name is written.
    EXPECT_FALSE(store->contains("Customization/Custom 1"));
    EXPECT_FALSE(store->contains("Customization/Header File Name"));
}

TEST(ProgramSettings, DialogSectionsAreWrittenOnlyWithSaveSettings)
{
    SettingsFixture fixture;
    ProgramSettings settings(SettingsFixture::Folders());
    settings.SetInt("Line Breeding", "Percent", 25);
    WriteRegistrySettings(settings, fixture.Opener());
    // Line Breeding is a dialog section and Save Settings is still off, so the 25 stays in memory
    // only.
    EXPECT_FALSE(fixture.Store()->contains("Line Breeding/Percent"));

    settings.SetBool("Options", "Save Settings", true);
    WriteRegistrySettings(settings, fixture.Opener());
    auto store = fixture.Store();
    // The seven base sections and nine dialog sections.
    EXPECT_EQ(store->childGroups().size(), 16);
    EXPECT_EQ(store->value("Line Breeding/Percent").toInt(), 25);
    EXPECT_EQ(store->value("Pedigree/Generation 10").toInt(), 0);

    ProgramSettings reread(SettingsFixture::Folders());
    ReadRegistrySettings(reread, fixture.Opener());
    EXPECT_EQ(reread.Int("Line Breeding", "Percent"), 25);
}

// p-1 decides whether the code counts: with 0 a stored code reads as 0, with 1 it is used.
TEST(ProgramSettings, CustomizationCodeIsReadOnlyWhileItsPageIsVisible)
{
    SettingsFixture fixture;
    {
        auto store = fixture.Store();
        store->setValue("Customization/p-1", 0);
        store->setValue("Customization/Custom 1", "000000000041");
        store->setValue("Customization/Header File Name", "head.txt");
    }
    ProgramSettings settings(SettingsFixture::Folders());
    ReadRegistrySettings(settings, fixture.Opener());
    EXPECT_EQ(settings.CustomizationCode(), 0u);
    // The header file name is read even while the code is ignored.
    EXPECT_EQ(settings.Text("Customization", "Header File Name"), "head.txt");
    WriteRegistrySettings(settings, fixture.Opener());
    // Both keys were in the store before this write, so writing has to remove them, not just skip
    // them.
    EXPECT_FALSE(fixture.Store()->contains("Customization/Custom 1"));
    EXPECT_FALSE(fixture.Store()->contains("Customization/Header File Name"));

    // The write above removed both keys, so they are stored again before the same object is
    // reread.
    fixture.Store()->setValue("Customization/p-1", 1);
    fixture.Store()->setValue("Customization/Custom 1", "000000000051");
    fixture.Store()->setValue("Customization/Header File Name", "head.txt");
    ReadRegistrySettings(settings, fixture.Opener());
    EXPECT_EQ(settings.CustomizationCode(), 0x51u);
    WriteRegistrySettings(settings, fixture.Opener());
    auto store = fixture.Store();
    // The code goes back as twelve digits with its leading zeros, not as 51.
    EXPECT_EQ(store->value("Customization/Custom 1").toString(), "000000000051");
    EXPECT_EQ(store->value("Customization/Header File Name").toString(), "head.txt");
}

TEST(ProgramSettings, CustomizationCodeThatIsNotHexadecimalIsZero)
{
    ProgramSettings settings(SettingsFixture::Folders());
    // G is not a hexadecimal digit, and 1000000000000 has thirteen digits, one more than a code
    // may have, though each of them is valid.
    for (const char* digits : {"00000000004G", "", "1000000000000"}) {
        settings.SetText("Customization", "Custom 1", digits);
        EXPECT_EQ(settings.CustomizationCode(), 0u) << digits;
    }
    // The 2 is the eleventh digit from the right, worth 2 * 16^10 = 2^41, so the code needs more
    // than 32 bits.
    settings.SetText("Customization", "Custom 1", "020000000001");
    EXPECT_EQ(settings.CustomizationCode(), (quint64{1} << 41) | 1);
}

TEST(ProgramSettings, ShortenedCountryListLeavesNoOldEntries)
{
    SettingsFixture fixture;
    {
        auto store = fixture.Store();
        store->setValue("Country Abbreviations/Count", 5);
        // Stored names count from 1 while the list counts from 0: Name 1 becomes entry 0.
        for (int n = 1; n <= 5; ++n)
            store->setValue(QString("Country Abbreviations/Name %1").arg(n), QString("Land %1, L%1").arg(n));
    }
    ProgramSettings settings(SettingsFixture::Folders());
    ReadRegistrySettings(settings, fixture.Opener());
    ASSERT_EQ(settings.List("Country Abbreviations", "Name ").size(), 5);
    EXPECT_EQ(settings.List("Country Abbreviations", "Name ")[0], "Land 1, L1");

    // Going from five entries to two must also remove Name 3 to Name 5, or they would stay in the
    // store beside a Count of 2.
    settings.SetList("Country Abbreviations", "Name ", {"Germany, D", "Netherlands, NL"});
    WriteRegistrySettings(settings, fixture.Opener());
    auto store = fixture.Store();
    // Inside the group, childKeys() and value() work with names relative to it.
    store->beginGroup("Country Abbreviations");
    QStringList keys = store->childKeys();
    keys.sort();
    EXPECT_EQ(keys, QStringList({"Count", "Name 1", "Name 2"}));
    EXPECT_EQ(store->value("Name 1").toString(), "Germany, D");
}

TEST(ProgramSettings, CountBeyondTheLimitReadsOnlyThatFar)
{
    SettingsFixture fixture;
    fixture.Store()->setValue("Country Abbreviations/Count", 2000000000);
    ProgramSettings settings(SettingsFixture::Folders());
    ReadRegistrySettings(settings, fixture.Opener());
    // A damaged Count must not cause a huge loop or list: 2000000000 is cut to 1000. No Name keys
    // are stored, so missing names still take up an entry.
    EXPECT_EQ(settings.List("Country Abbreviations", "Name ").size(), 1000);
}

TEST(ProgramSettings, ReportFontsSurviveARoundTripSeparately)
{
    SettingsFixture fixture;
    ProgramSettings settings(SettingsFixture::Folders());
    QFont screen("Courier New", 9);
    screen.setBold(true);
    QFont printer("Arial", 11);
    printer.setItalic(true);
    settings.SetFont(kReportScreenFont, screen);
    settings.SetFont(kReportPrinterFont, printer);
    WriteRegistrySettings(settings, fixture.Opener());
    // The report fonts store their style with a space before each word, and each font has its own
    // keys, so bold and italic cannot mix.
    EXPECT_EQ(fixture.Store()->value("Reports/Screen Font Style").toString(), " Bold");
    EXPECT_EQ(fixture.Store()->value("Reports/Printer Font Style").toString(), " Italic");

    ProgramSettings reread(SettingsFixture::Folders());
    ReadRegistrySettings(reread, fixture.Opener());
    const QFont readScreen = reread.Font(kReportScreenFont);
    const QFont readPrinter = reread.Font(kReportPrinterFont);
    EXPECT_EQ(readScreen.family(), "Courier New");
    EXPECT_EQ(readScreen.pointSize(), 9);
    EXPECT_TRUE(readScreen.bold());
    EXPECT_FALSE(readScreen.italic());
    EXPECT_EQ(readPrinter.family(), "Arial");
    EXPECT_EQ(readPrinter.pointSize(), 11);
    EXPECT_FALSE(readPrinter.bold());
    EXPECT_TRUE(readPrinter.italic());
}

// The screen font compares the whole stored text, unlike DecodeFontStyle. Even " Italic", the form
// used for report fonts, does not count, and no stored style makes it bold.
TEST(ProgramSettings, ScreenFontStyleIsItalicOnlyForTheExactWord)
{
    struct Case {
        const char* stored;
        bool italic;
    };
    for (const Case& c : {Case{"Italic", true}, Case{"Bold Italic", false}, Case{" Bold Italic", false},
                          Case{" Italic", false}, Case{"Bold", false}}) {
        SettingsFixture fixture;
        fixture.Store()->setValue("Screen Font/Style", c.stored);
        ProgramSettings settings(SettingsFixture::Folders());
        ReadRegistrySettings(settings, fixture.Opener());
        const QFont font = settings.Font(kScreenFont);
        EXPECT_EQ(font.italic(), c.italic) << c.stored;
        EXPECT_FALSE(font.bold()) << c.stored;
    }
}

TEST(ProgramSettings, ScreenFontNeverKeepsBold)
{
    ProgramSettings settings(SettingsFixture::Folders());
    QFont font("Arial", 12);
    font.setBold(true);
    font.setItalic(true);
    settings.SetFont(kScreenFont, font);
    // SetFont drops bold before storing, and the word has no leading space, so it reads back as
    // italic.
    EXPECT_EQ(settings.Text("Screen Font", "Style"), "Italic");
    EXPECT_FALSE(settings.Font(kScreenFont).bold());
}

TEST(FontStyleText, EncodesBoldBeforeItalicAndDecodesByContainedWords)
{
    EXPECT_EQ(EncodeFontStyle({true, true}), " Bold Italic");
    EXPECT_EQ(EncodeFontStyle({false, false}), "");
    // Decoding accepts the words in either order but heeds letter case, so "bold" sets nothing.
    const FontStyleFlags both = DecodeFontStyle("Italic Bold");
    EXPECT_TRUE(both.bold && both.italic);
    EXPECT_FALSE(DecodeFontStyle("bold").bold);
}

// Each value is judged alone: "maybe" and "soon" leave true and 1500 in place, while the good
// values beside them are still read.
TEST(ProgramSettings, ValueOfTheWrongTypeKeepsItsDefaultAndTheRestIsRead)
{
    SettingsFixture fixture;
    {
        auto store = fixture.Store();
        store->setValue("Help/Button Titles", "maybe");
        store->setValue("Help/Help Delay", "soon");
        store->setValue("Screen Font/Size", 12);
        store->setValue("Options/Backup File Count", 7);
        // The word true is accepted on reading, though writing uses 1.
        store->setValue("Options/Save Always", "true");
        // 70000 is a whole number but out of range, so the result is 0; the negative -12 below is
        // kept.
        store->setValue("Pedigree/Generation 3", 70000);
        store->setValue("Pedigree/Generation 4", -12);
        store->setValue("Alfirin/Data 4", 9);
    }
    ProgramSettings settings(SettingsFixture::Folders());
    ReadRegistrySettings(settings, fixture.Opener());
    EXPECT_TRUE(settings.Bool("Help", "Button Titles"));
    EXPECT_EQ(settings.Int("Help", "Help Delay"), 1500);
    EXPECT_EQ(settings.Int("Screen Font", "Size"), 12);
    EXPECT_EQ(settings.Int("Options", "Backup File Count"), 7);
    EXPECT_TRUE(settings.Bool("Options", "Save Always"));
    EXPECT_EQ(settings.Int("Pedigree", "Generation 3"), 0);
    EXPECT_EQ(settings.Int("Pedigree", "Generation 4"), -12);
    EXPECT_EQ(settings.Int("Alfirin", "Data 4"), 9);
}

TEST(ProgramSettings, MissingFoldersKeepTheFoldersInUse)
{
    SettingsFixture fixture;
    ProgramSettings settings(SettingsFixture::Folders());
    // A missing folder key keeps the value the object holds at that moment, so /chosen/ must
    // survive the read and not return to /start/Backup/.
    settings.SetText("Options", "Backup Directory", "/chosen/");
    ReadRegistrySettings(settings, fixture.Opener());
    EXPECT_EQ(settings.Text("Options", "Backup Directory"), "/chosen/");
    EXPECT_EQ(settings.Text("Options", "Report Directory"), "/start/Reports/");
}

TEST(ProgramSettings, FailedWritesNameEachSection)
{
    ProgramSettings settings(SettingsFixture::Folders());
    EXPECT_EQ(
        WriteRegistrySettings(settings, SettingsFixture::UnwritableOpener()),
        QStringList({"Help", "Screen Font", "Options", "Dates", "Reports", "Country Abbreviations", "Customization"}));
}

TEST(ProgramSettings, UnknownNamesAndWrongTypesAreProgrammingErrors)
{
    ProgramSettings settings(SettingsFixture::Folders());
    EXPECT_THROW(settings.Int("Options", "No Such Value"), std::logic_error);
    EXPECT_THROW(settings.Bool("Options", "COI Generations"), std::logic_error);
    // Epoch is an integer, so SetText throws even though "10" could be read as a number.
    EXPECT_THROW(settings.SetText("Dates", "Epoch", "10"), std::logic_error);
}

} // namespace
