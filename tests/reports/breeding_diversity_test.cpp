// Breeding diversity on generated years of births: shares, the "other" and
// "Unknown" lines, births whose recorded parent does not count as one, and
// the domestic-only choice.
#include "reports/breeding_diversity.h"
#include "tests/reports/animal_table_fixture.h"
#include "tests/reports/scripted_progress.h"

using namespace reports_test;

// Each test stores the parents first, adds litters with Litter, and compares the complete text
// from Report. The parents have no birth date, so they are not births of any year themselves.
class BreedingDiversity : public AnimalTableTest {
protected:
    // `count` pups of one parent pair born on `born`.
    void Litter(const std::string& prefix, int count, const std::string& sire, const std::string& dam,
                const std::string& born, const std::string& akc = "R")
    {
        // Pups are named "A 1", "A 2" and so on, with odd numbers male. The identifiers are
        // remembered by name, so each litter in a test needs its own prefix. Parents must already
        // be stored, or ParentId fails the test.
        std::vector<AnimalRow> rows;
        for (int pup = 1; pup <= count; ++pup)
            rows.push_back({.name = prefix + " " + std::to_string(pup),
                            .sex = pup % 2 ? 'D' : 'B',
                            .sire = sire,
                            .dam = dam,
                            .akc = akc,
                            .born = born});
        StoreTable(rows);
    }

    std::string Report(BreedingDiversityOptions options, ScriptedProgress* meter = nullptr)
    {
        // Stands in when the caller passes no meter of its own.
        ScriptedProgress quiet;
        MemoryLineSink lines;
        // The result is kept in done because an empty text alone does not tell a cancelled report
        // from one that found nothing.
        done = WriteBreedingDiversityReport(*file, options, lines, meter ? *meter : quiet, "Title");
        return lines.Text();
    }

    bool done = false;
};

TEST_F(BreedingDiversity, SharesOfOneYear)
{
    StoreTable({{.name = "Popular", .sex = 'D', .akc = "S1"},
                {.name = "Second", .sex = 'D', .akc = "S2"},
                {.name = "Third", .sex = 'D', .akc = "S3"},
                {.name = "Fourth", .sex = 'D', .akc = "S4"},
                {.name = "Dam", .sex = 'B', .akc = "D1"}});
    // These four litters make 25 births in 2004: 22 are 88 percent, and each single birth is 4
    // percent. With a minimum of 10 percent the three single sires are merged into one line of 12
    // percent.
    Litter("Big", 22, "Popular", "Dam", "05/01/2004");
    Litter("Two", 1, "Second", "Dam", "06/01/2004");
    Litter("Three", 1, "Third", "Dam", "06/01/2004");
    Litter("Four", 1, "Fourth", "Dam", "06/01/2004");
    // Born before the start year, so these three must not raise Popular's 22.
    Litter("Out", 3, "Popular", "Dam", "06/01/1999");
    // Without a birth date these two belong to no year and are left out of the total.
    Litter("Unknown", 2, "Popular", "Dam", "");
    EXPECT_EQ(Report({.startYear = 2000, .endYear = 2010, .minimumPercent = 10}), "Year: 2004   Total Births: 25\n"
                                                                                  "  88.00%  [22]  Popular\n"
                                                                                  "  12.00%  [ 3]  3 other sires\n"
                                                                                  "\n");
    // Minimum 0 lists every sire, equal counts by identifier, and no other-line.
    EXPECT_EQ(Report({.startYear = 2000, .endYear = 2010}), "Year: 2004   Total Births: 25\n"
                                                            "  88.00%  [22]  Popular\n"
                                                            "   4.00%  [ 1]  Second\n"
                                                            "   4.00%  [ 1]  Third\n"
                                                            "   4.00%  [ 1]  Fourth\n"
                                                            "\n");
}

TEST_F(BreedingDiversity, ALitterOfFiveAmongTwentyAndBirthsWithoutACountedSire)
{
    StoreTable({{.name = "Sire A", .sex = 'D', .akc = "S1"},
                {.name = "Sire B", .sex = 'D', .akc = "S2"},
                {.name = "Unknown Letter", .sex = ' ', .akc = "S3"},
                {.name = "Female Letter", .sex = 'B', .akc = "S4"},
                {.name = "Dam", .sex = 'B', .akc = "D1"}});
    Litter("A", 5, "Sire A", "Dam", "02/01/2001");
    Litter("B", 12, "Sire B", "Dam", "03/01/2001");
    // This birth and the next two have no sire, a sire of unknown sex and a female sire. All three
    // count as unknown: 3 of 20 births, or 15 percent, beside 12 and 5 for the real sires.
    Litter("Nobody", 1, "", "Dam", "04/01/2001");
    Litter("Unknown", 1, "Unknown Letter", "Dam", "04/01/2001");
    Litter("Female", 1, "Female Letter", "Dam", "04/01/2001");
    // A pup whose recorded sire no longer loads.
    StoreTable({{.name = "Lost Sire", .sex = 'D', .akc = "S5"}});
    // The pup must be stored while its sire still exists, because it needs the sire's identifier.
    // The later year keeps it apart from the 20 births above.
    Litter("Lost", 1, "Lost Sire", "Dam", "04/01/2002");
    TDog lost(*file);
    ASSERT_TRUE(lost.RecallData(ids["Lost Sire"]));
    // From here on the pup's recorded sire can no longer be loaded, so its birth moves to the
    // unknown line instead of dropping out of the total.
    lost.DeleteData();
    EXPECT_EQ(Report({.startYear = 2000, .endYear = 2010}), "Year: 2001   Total Births: 20\n"
                                                            "  60.00%  [12]  Sire B\n"
                                                            "  25.00%  [ 5]  Sire A\n"
                                                            "  15.00%  [ 3]  Unknown sires\n"
                                                            "\n"
                                                            "Year: 2002   Total Births: 1\n"
                                                            " 100.00%  [ 1]  Unknown sires\n"
                                                            "\n");
}

TEST_F(BreedingDiversity, DomesticRegisteredAnimalsOnly)
{
    StoreTable({{.name = "Registered", .sex = 'D', .akc = "S1"},
                {.name = "Unregistered", .sex = 'D'},
                {.name = "Dam", .sex = 'B', .akc = "D1"}});
    Litter("R", 3, "Registered", "Dam", "02/01/2001");
    // These two pups have no registration themselves, so the domestic report leaves them out
    // although their sire is registered.
    Litter("Bare", 2, "Registered", "Dam", "02/01/2001", "");
    // These pups are registered but their sire is not; the domestic report drops them from the
    // total and does not list them as unknown. That leaves 3 of the 9 births.
    Litter("U", 4, "Unregistered", "Dam", "02/01/2001");
    EXPECT_EQ(Report({.startYear = 2001, .endYear = 2001, .domesticOnly = true}), "Year: 2001   Total Births: 3\n"
                                                                                  " 100.00%  [3]  Registered\n"
                                                                                  "\n");
    EXPECT_EQ(Report({.startYear = 2001, .endYear = 2001}), "Year: 2001   Total Births: 9\n"
                                                            "  55.56%  [5]  Registered\n"
                                                            "  44.44%  [4]  Unregistered\n"
                                                            "\n");
}

TEST_F(BreedingDiversity, DamsModeAndNoParentEntry)
{
    StoreTable({{.name = "Sire", .sex = 'D', .akc = "S1"}, {.name = "Dam", .sex = 'B', .akc = "D1"}});
    Litter("P", 4, "Sire", "Dam", "02/01/2001");
    // No dam is recorded here, so these four make up the unknown line. It comes after the named
    // dam although the counts are equal.
    Litter("Q", 4, "Sire", "", "02/01/2001");
    EXPECT_EQ(Report({.parent = DiversityParent::Dams, .startYear = 2001, .endYear = 2001}),
              "Year: 2001   Total Births: 8\n"
              "  50.00%  [4]  Dam\n"
              "  50.00%  [4]  Unknown dams\n"
              "\n");
    // Births without a dam only: no parent entry, nothing written.
    EXPECT_EQ(Report({.parent = DiversityParent::Dams, .startYear = 1990, .endYear = 2000}), "");
    // A report without any entry still counts as completed, unlike a cancelled one.
    EXPECT_TRUE(done);
}

TEST_F(BreedingDiversity, CancelWritesNothing)
{
    StoreTable({{.name = "Sire", .sex = 'D', .akc = "S1"}, {.name = "Dam", .sex = 'B', .akc = "D1"}});
    Litter("P", 4, "Sire", "Dam", "02/01/2001");
    ScriptedProgress meter;
    // The meter asks to stop on its third call, in the middle of the pass, before any line may
    // reach the sink.
    meter.cancelAtCall = 3;
    EXPECT_EQ(Report({.startYear = 2001, .endYear = 2001}, &meter), "");
    EXPECT_FALSE(done);
    // The 6 matches the animals stored: two parents and four pups.
    EXPECT_EQ(meter.shown, "Title|Build Breeding Diversity List|6");
}
