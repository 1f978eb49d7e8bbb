// The pedigree window's hint for one animal, compared with the expected text.
#include "reports/animal_hint_text.h"
#include "tests/reports/golden_text.h"
#include "tests/reports/memory_pedigree.h"
#include "tests/reports/report_animals.h"

using namespace reports_test;

class AnimalHintTextTest : public ReportAnimalsTest {};

TEST_F(AnimalHintTextTest, EveryFieldFilledIn)
{
    TDog sonata = Recalled("Tanglewood Midnight Sonata");
    // The hint ends without a line end, so one is added for the comparison with the golden file.
    EXPECT_TRUE(MatchesGolden(AnimalHintText(sonata, 12, true) + "\n", "hint_every_field.txt"));
    // The customization code that hides the stud-book wording.
    EXPECT_NE(AnimalHintText(sonata, 12, true).find("\nBorn: 04/22/2001  Published: 01/2002\n"), std::string::npos);
    EXPECT_NE(AnimalHintText(sonata, 12, false).find("\nBorn: 04/22/2001\n"), std::string::npos);
}

TEST_F(AnimalHintTextTest, ANameAloneGivesTheCoefficientAlone)
{
    TDog plain = Recalled("Plain Name Only");
    // With no other field filled in, not even a blank line precedes the coefficient; the number
    // passed in appears in its wording.
    EXPECT_EQ(AnimalHintText(plain, 12, true), "12 Generation COI: 0.0000%");
    EXPECT_EQ(AnimalHintText(plain, 5, true), "5 Generation COI: 0.0000%");

    TDog puppy = Recalled("Unknown Puppy");
    MemoryPedigree failing;
    // The pedigree fails when the sire is looked up. The hint must then say "unavailable" and not
    // show 0.0000%, which would read as a computed result.
    failing.FailAt(puppy.GetSire());
    EXPECT_EQ(AnimalHintText(puppy, 12, true, &failing), "12 Generation COI: unavailable");
}
