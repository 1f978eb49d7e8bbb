/*
 * Checks the column names of the delimited export in both directions: columns are turned into
 * header texts, and header texts are looked up as columns again. The texts depend on the breed
 * settings, which supply title abbreviations and medical headings, and on header masks, which
 * capture the date and sex notation in force when they are taken. A test therefore changes
 * settings or locale first, takes CurrentHeaderMasks next and passes that one set to the calls
 * that need it. The expected values lean on the titles, headings and dual registration that the
 * shared fixture sets.
 */
#include "tests/exchange/delimited_fixture.h"

using namespace delimited_test;

namespace {

// Settings and masks are passed in instead of being read here, so a caller can name columns with
// masks taken under a notation that has since been switched back. The texts keep the order of the
// columns, which lets a test check positions by index.
std::vector<std::string> Texts(const std::vector<DelimitedColumn>& columns, const BreedSettings& settings,
                               const HeaderMasks& masks)
{
    std::vector<std::string> texts;
    for (const DelimitedColumn& column : columns)
        texts.push_back(HeaderText(column, settings, masks));
    return texts;
}

} // namespace

TEST(DelimitedHeaders, DateNamesFollowTheMasksInForce)
{
    // Bare settings are enough here, since the date headers need no open data set. Title 7 gets an
    // abbreviation because the title headers are built from it, as in "MACH Date (MM/YYYY)".
    BreedSettings settings;
    settings.SetUserTitleAbbr(7, "MACH");
    // Short headers are written with slashes in both cases, even where the locale separates with
    // dots: "dd.MM.yyyy" gives "Birth (DD/MM/YYYY)". Publication and title dates have no day in
    // the short form, so both locales give "MM/YYYY". In the long form a month name becomes nine
    // n, and "d. MMMM yyyy" keeps its leading "dd." even for publication and title dates.
    const struct {
        const char* name;
        DateLocale locale;
        std::vector<std::string> expected;
    } cases[] = {
        {"month first",
         LocaleWith("MM/dd/yyyy", "MMMM d, yyyy", '/'),
         {"Birth (MM/DD/YYYY)", "Death (nnnnnnnnn dd, yyyy)", "Publication Date (MM/YYYY)",
          "Publication Date (nnnnnnnnn yyyy)", "Sire's Publication Date (MM/YYYY)",
          "Dam's Publication Date (nnnnnnnnn yyyy)", "MACH Date (MM/YYYY)", "MACH Date (nnnnnnnnn yyyy)"}},
        {"day first",
         LocaleWith("dd.MM.yyyy", "d. MMMM yyyy", '.'),
         {"Birth (DD/MM/YYYY)", "Death (dd. nnnnnnnnn yyyy)", "Publication Date (MM/YYYY)",
          "Publication Date (dd. nnnnnnnnn yyyy)", "Sire's Publication Date (MM/YYYY)",
          "Dam's Publication Date (dd. nnnnnnnnn yyyy)", "MACH Date (MM/YYYY)", "MACH Date (dd. nnnnnnnnn yyyy)"}},
    };
    for (const auto& c : cases) {
        // The masks must be taken while this object lives, because it puts the case's locale in
        // force only until the end of the pass.
        ScopedDateSettings dates(c.locale);
        const HeaderMasks masks = CurrentHeaderMasks();
        const std::vector<std::string> texts = {BirthShortDateHeader(masks),
                                                DeathLongDateHeader(masks),
                                                PubDateShortHeader(masks),
                                                PubDateLongHeader(masks),
                                                SirePubDateShortHeader(masks),
                                                DamPubDateLongHeader(masks),
                                                TitleDateShortHeader(settings, 7, masks),
                                                TitleDateLongHeader(settings, 7, masks)};
        EXPECT_EQ(texts, c.expected) << c.name;
        // The digits header takes no masks, so its text must be the same under both locales.
        EXPECT_EQ(TitleDateDigitsHeader(settings, 7), "MACH Date (yyyymm)");
    }
}

TEST_F(DelimitedTest, OffersTheColumnsInTheirListOrder)
{
    // The list follows from the fixture. Only headings 1 and 3 are named, so "Hips" and "Eyes"
    // stand alone. Title 4 has an empty abbreviation and gets no columns, which puts CD directly
    // after TD. Titles are offered in a short and a long form but not as digits, while birth,
    // death and publication dates have all three.
    const std::vector<std::string> expected = {"Breed Name",
                                               "Animal Internal ID Number",
                                               "Animal Name",
                                               "Animal Titled Name",
                                               "Before Printing Titles",
                                               "After Printing Titles",
                                               "Under Printing Titles",
                                               "Sex (M/F)",
                                               "Sex (D/B)",
                                               "Birth (MM/DD/YYYY)",
                                               "Birth (nnnnnnnnn dd, yyyy)",
                                               "Birth (yyyymmdd)",
                                               "Death (MM/DD/YYYY)",
                                               "Death (nnnnnnnnn dd, yyyy)",
                                               "Death (yyyymmdd)",
                                               "Cause of Death",
                                               "Microchip",
                                               "DNA Identification",
                                               "Registering Body",
                                               "Registration #",
                                               "Alternate Registering Body",
                                               "Alternate Registration #",
                                               "Original Country",
                                               "Original Registration #",
                                               "Publication Date (MM/YYYY)",
                                               "Publication Date (nnnnnnnnn yyyy)",
                                               "Publication Date (yyyymm)",
                                               "Description",
                                               "Sire's Internal ID Number",
                                               "Sire's Name",
                                               "Sire's Titled Name",
                                               "Sire's Registering Body",
                                               "Sire's Registration #",
                                               "Sire's Publication Date (MM/YYYY)",
                                               "Sire's Publication Date (nnnnnnnnn yyyy)",
                                               "Sire's Publication Date (yyyymm)",
                                               "Dam's Internal ID Number",
                                               "Dam's Name",
                                               "Dam's Titled Name",
                                               "Dam's Registering Body",
                                               "Dam's Registration #",
                                               "Dam's Publication Date (MM/YYYY)",
                                               "Dam's Publication Date (nnnnnnnnn yyyy)",
                                               "Dam's Publication Date (yyyymm)",
                                               "Breeder",
                                               "Owner",
                                               "Hips",
                                               "Eyes",
                                               "CH Date (MM/YYYY)",
                                               "CH Date (nnnnnnnnn yyyy)",
                                               "FC Date (MM/YYYY)",
                                               "FC Date (nnnnnnnnn yyyy)",
                                               "TD Date (MM/YYYY)",
                                               "TD Date (nnnnnnnnn yyyy)",
                                               "CD Date (MM/YYYY)",
                                               "CD Date (nnnnnnnnn yyyy)",
                                               "Empty Field"};
    EXPECT_EQ(Offered().fields, expected);

    // Without dual registration the alternate registration is not offered.
    file->SetDualReg(false);
    const std::vector<std::string> single = Offered().fields;
    EXPECT_EQ(std::count(single.begin(), single.end(), "Alternate Registration #"), 0);
    // Two columns go, not one: "Alternate Registering Body" leaves together with "Alternate
    // Registration #".
    EXPECT_EQ(single.size(), expected.size() - 2);
}

TEST_F(DelimitedTest, WithMaleAndFemaleLettersOnlyTheLettersColumnIsOffered)
{
    // The masks remember the sex notation chosen when they were taken. The switch is put back
    // right after that, so the checks below show that the names come from the masks and not from
    // the current setting, and no later test inherits it.
    SelectSexWords(true);
    const HeaderMasks masks = CurrentHeaderMasks();
    SelectSexWords(false);
    EXPECT_EQ(SexLettersHeader(masks), "Sex (M/F)");
    const std::vector<std::string> texts = Texts(OfferedColumns(*file, masks), *file, masks);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Sex (M/F)"), 1);
    // In the full list, places 7 and 8 hold the two sex columns and birth starts at 9. Here birth
    // moves up to 8, because two columns both named "Sex (M/F)" could not be told apart by their
    // header.
    EXPECT_EQ(texts[7], "Sex (M/F)");
    EXPECT_EQ(texts[8], "Birth (MM/DD/YYYY)");
}

TEST_F(DelimitedTest, NamesAreLookedUpInOrderAndTheFirstEqualOneWins)
{
    // These two lines create clashes on purpose: heading 2 takes the name of the fixed Breeder
    // column, and title 6 takes the abbreviation of title 1. They must come before the masks and
    // the matcher are made.
    file->SetMedHeading(2, "Breeder"); // a fixed name goes first
    file->SetUserTitleAbbr(6, "CH");   // the lower title goes first
    const HeaderMasks masks = CurrentHeaderMasks();
    const HeaderMatcher matcher(*file, masks);
    // An empty column stands for a name that is not found. "CD Date (yyyymm)" is found although
    // the export does not offer it, so the matcher knows more names than OfferedColumns lists.
    const struct {
        const char* header;
        DelimitedColumn column;
    } cases[] = {
        {"Animal Name", {DelimitedField::AnimalName, 0}},
        {"Breeder", {DelimitedField::Breeder, 0}},
        {"Eyes", {DelimitedField::MedicalHeading, 3}},
        {"CH Date (MM/YYYY)", {DelimitedField::TitleDateShort, 1}},
        {"CD Date (yyyymm)", {DelimitedField::TitleDateDigits, 5}},
        {"Empty Field", {DelimitedField::EmptyField, 0}},
        {"animal name", {}},        // letter case counts
        {"Birth (DD/MM/YYYY)", {}}, // written under other masks
        {" Date (MM/YYYY)", {}},    // title 4 has no abbreviation
        {"", {}},                   // nor do headings 4 to 6 have names
    };
    for (const auto& c : cases)
        EXPECT_EQ(matcher.Match(c.header), c.column) << c.header;
    // Every offered name finds its own column.
    for (const DelimitedColumn& column : OfferedColumns(*file, masks)) {
        // These three columns are offered but hidden by an earlier column of the same text:
        // "Breeder" leads to the fixed column, and both CH dates lead to title 1. They are left
        // out because they cannot find themselves.
        if (column != DelimitedColumn{DelimitedField::MedicalHeading, 2} &&
            column != DelimitedColumn{DelimitedField::TitleDateShort, 6} &&
            column != DelimitedColumn{DelimitedField::TitleDateLong, 6}) {
            EXPECT_EQ(matcher.Match(HeaderText(column, *file, masks)), column) << HeaderText(column, *file, masks);
        }
    }
}
