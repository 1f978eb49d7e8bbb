/*
 * Checks the rules behind the options window without opening it: customization codes and the sex
 * words they select, country entries and their list file, the pop-up country menu and the backup
 * folder text. Several tests walk a table of cases and trace the current one, so a failure names
 * its row. Country entries travel as plain "name, abbreviation" strings between the list file, the
 * edited menu list and the pop-up menu, which is why splitting and joining them must agree.
 * SetSexWording works through the globals SexWords and SexLetters.
 */
#include "app/options/country_list.h"
#include "app/options/country_name_menu.h"
#include "app/options/option_folders.h"
#include "app/settings/customization_code.h"
#include "model/common_routines.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

namespace {

TEST(Customizations, TheCodeListsItsLinesInTheOptionsOrder)
{
    struct Case {
        const char* code;
        QStringList lines;
    };
    // The digits are hexadecimal and each line names the one bit that brings it up, so 0x41 = 0x40
    // + 0x01 gives two lines. The 0206-6000-0000 case pins an order that is not numeric:
    // 0004-0000-0000 comes last, after the much smaller 0000-4000-0000.
    const std::vector<Case> cases = {
        {"0000-0000-0041",
         {"Data set to read only 0000-0000-0001", "Create Flag file for update availability 0000-0000-0040"}},
        {"0000-0000-0010", {"Read / Write Delimited File on Enter Screen 0000-0000-0010"}},
        {"0206-6000-0000",
         {"Remove Stud Book & dog / bitch wording 0002-0000-0000",
          "Strip comments, Dead End animals & Litter animals 0200-0000-0000",
          "Convert v.d. to von der in animal names 0000-2000-0000", "Save import error file as .csv 0000-4000-0000",
          "Change dog/bitch wording to male/female 0004-0000-0000"}},
        // Refused by the field's mask when typed; a stored text can still hold it.
        {"ZZZZ-0000-0000", {}},
        {"0000-00__-0041", {}},
        {"0000-0000-0000", {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.code);
        EXPECT_EQ(ListCustomizations(ReadCustomizationCode(test.code)), test.lines);
    }
    // One bad digit turns the whole code into 0; the good groups are not kept. Twelve hex digits
    // fill 48 bits, and a longer text also gives 0 instead of being cut to fit.
    EXPECT_EQ(ReadCustomizationCode("ZZZZ-0000-0000"), 0u);
    EXPECT_EQ(ReadCustomizationCode("FFFF-FFFF-FFFF"), 0xFFFFFFFFFFFFu);
    EXPECT_EQ(ReadCustomizationCode("1FFFFFFFFFFFF"), 0u); // 13 digits
    EXPECT_EQ(CustomizationDigits("0004-0000-0000"), "000400000000");
}

TEST(Customizations, SexWordsFollowBits33And34)
{
    struct Case {
        quint64 code;
        std::array<std::string, 4> words;
        std::array<char, 3> letters;
    };
    // Bit 33 is 0002-0000-0000 and bit 34 is 0004-0000-0000; either one alone gives the
    // male/female words. The case with neither bit runs last, so it also proves that the globals
    // change back, and it leaves them on the dog/bitch words.
    const std::vector<Case> cases = {
        {kCustomMaleFemaleWording, {"male", "males", "female", "females"}, {'M', 'F', ' '}},
        {kCustomNoDogBitchWording, {"male", "males", "female", "females"}, {'M', 'F', ' '}},
        {0x41, {"dog", "dogs", "bitch", "bitches"}, {'D', 'B', ' '}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.code);
        SetSexWording(test.code);
        EXPECT_EQ(SexWords, test.words);
        EXPECT_EQ(SexLetters, test.letters);
    }
}

TEST(CountryList, EntriesSplitAtTheFirstCommaAndAreAddedOnceWhateverTheirCase)
{
    // Both halves are trimmed, so extra blanks around the abbreviation do not survive the split.
    const CountryEntry bosnia = SplitCountryEntry("Bosnia and Herzegovina,  BIH ");
    EXPECT_EQ(bosnia.caption, "Bosnia and Herzegovina");
    EXPECT_EQ(bosnia.abbreviation, "BIH");
    // Everything after the first comma is abbreviation, so a name containing a comma cannot come
    // back whole.
    EXPECT_EQ(SplitCountryEntry("Korea, Republic of, ROK").abbreviation, "Republic of, ROK");

    QStringList menu;
    // The first spelling stays: "FRANCE, F" is dropped and does not replace "France, F".
    for (const char* entry : {"France, F", "France, F", "FRANCE, F", "Germany, D"})
        AddMenuCountry(menu, entry);
    EXPECT_EQ(menu, (QStringList{"France, F", "Germany, D"}));
}

TEST(CountryList, MovesStopAtBothEnds)
{
    struct Case {
        int row;
        int step;
        int newRow;
        QStringList after;
    };
    // The returned row is where the moved entry ends up, so a caller can keep it selected. A move
    // past either end returns the old row and leaves the list as it was.
    const std::vector<Case> cases = {
        {0, -1, 0, {"A, A", "B, B", "C, C"}}, // Up on the first
        {2, 1, 2, {"A, A", "B, B", "C, C"}},  // Down on the last
        {1, -1, 0, {"B, B", "A, A", "C, C"}},  {1, 1, 2, {"A, A", "C, C", "B, B"}},
        {-1, 1, -1, {"A, A", "B, B", "C, C"}}, // nothing selected
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.row << " by " << test.step);
        QStringList menu{"A, A", "B, B", "C, C"};
        EXPECT_EQ(MoveMenuCountry(menu, test.row, test.step), test.newRow);
        EXPECT_EQ(menu, test.after);
    }
}

TEST(CountryList, ButtonsFollowTheSelectionAndTheTypedCountry)
{
    struct Case {
        const char* name;
        CountryListState state;
        CountryButtonStates buttons;
    };
    // The first three numbers are the chosen countries, the chosen menu row (-1 for none) and the
    // number of menu entries. With three entries, row 2 is the last, so Down stays off; with one
    // entry, both moves do.
    const std::vector<Case> cases = {
        {"nothing", {0, -1, 3, "", ""}, {}},
        {"countries chosen", {2, -1, 0, "", ""}, {.add = true}},
        {"first menu entry", {0, 0, 3, "", ""}, {.remove = true, .down = true}},
        {"middle menu entry", {0, 1, 3, "", ""}, {.remove = true, .up = true, .down = true}},
        {"last menu entry", {0, 2, 3, "", ""}, {.remove = true, .up = true}},
        {"only menu entry", {0, 0, 1, "", ""}, {.remove = true}},
        {"name and abbreviation", {0, -1, 0, "Wales", "CYM"}, {.addUnlisted = true}},
        {"empty abbreviation", {0, -1, 0, "Wales", ""}, {}},
        {"blank name", {0, -1, 0, "  ", "CYM"}, {}},
        {"comma in the name", {0, -1, 0, "Korea, Republic of", "ROK"}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(CountryButtons(test.state), test.buttons);
    }
    EXPECT_EQ(UnlistedCountryEntry(" Wales ", "CYM "), "Wales, CYM");
}

TEST(CountryList, TheListFileIsReadSortedAndADamagedCountStopsAtItsEntries)
{
    QTemporaryDir folder;
    const QString fileName = folder.filePath("Country.sup");
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The byte F4 is a Latin-1 o with circumflex, so the reader must not take the file for UTF-8.
    // The empty Name 3 is skipped, and the search ends after Name 4 although Count promises two
    // billion entries.
    file.write("[Countries]\r\nCount=2000000000\r\nName 1=sweden, S\r\nName 2=C\xf4te d'Ivoire, CI\r\n"
               "Name 3=\r\nName 4=Austria, A\r\n");
    // Closing writes out the buffered text before the reader opens the same file.
    file.close();
    EXPECT_EQ(ReadCountryList(fileName.toStdString()),
              (QStringList{"Austria, A", QString::fromUtf8("C\u00f4te d'Ivoire, CI"), "sweden, S"}));
    EXPECT_TRUE(ReadCountryList(folder.filePath("missing.sup").toStdString()).isEmpty());
}

TEST(CountryList, TheShippedListHoldsNamesWithShortAbbreviations)
{
    const QStringList countries = ReadCountryList(STIRPEX_BUILD_PROGRAM_FOLDER "/Country.sup");
    // Without this floor an empty list would pass, because the loop below would have nothing to
    // check.
    ASSERT_GT(countries.size(), 50);
    EXPECT_TRUE(countries.contains("Germany, D"));
    for (const QString& entry : countries) {
        SCOPED_TRACE(entry.toStdString());
        const CountryEntry country = SplitCountryEntry(entry);
        EXPECT_FALSE(country.caption.trimmed().isEmpty());
        // Six characters is also the most that the abbreviation field in the options window
        // accepts.
        EXPECT_GE(country.abbreviation.size(), 1);
        EXPECT_LE(country.abbreviation.size(), 6);
        EXPECT_FALSE(country.abbreviation.contains(','));
    }
}

TEST(CountryMenu, ItemsCarryTheAbbreviationAndEndWithEditMenu)
{
    QMenu menu;
    // Building must clear the menu first; otherwise this item would make four actions instead of
    // three.
    menu.addAction("stale item");
    QStringList chosen;
    int edits = 0;
    // Both callbacks hold references to locals here, so the menu's actions may be triggered only
    // while those exist.
    BuildCountryMenu(
        menu, {"Germany, D", "Netherlands, NL"}, [&] { ++edits; },
        [&](const QString& abbreviation) { chosen << abbreviation; });

    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), "Germany");
    EXPECT_EQ(items[1]->text(), "Netherlands");
    EXPECT_EQ(items[2]->text(), "Edit Menu");
    EXPECT_EQ(items[0]->toolTip(), "D");
    EXPECT_EQ(items[1]->toolTip(), "NL");

    // Choosing a country passes its abbreviation, not its caption, and must not start an edit;
    // Edit Menu does the reverse.
    items[1]->trigger();
    EXPECT_EQ(chosen, QStringList{"NL"});
    EXPECT_EQ(edits, 0);
    items[2]->trigger();
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(chosen.size(), 1);
}

TEST(OptionFolders, TheWholeTrimmedTextIsTheFolder)
{
    struct Case {
        const char* text;
        const char* folder;
    };
    // A closing slash is added only where there is none. Blank text stays empty, since a slash
    // added to it would name the root folder.
    const std::vector<Case> cases = {
        {"/home/u/Backups", "/home/u/Backups/"},
        {"  /home/u/Backups/ ", "/home/u/Backups/"},
        {"", ""},
        {"   ", ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(FolderFromField(test.text), test.folder);
    }
}

} // namespace
