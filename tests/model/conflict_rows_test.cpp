/*
 * Compares the output of ConflictRows with written-out tables for two animals. The mask chooses
 * the rows, while the animals' values and the selected sex words fill in their texts.
 */
#include "tests/model/conflict_rows_fixture.h"

#include <vector>

namespace conflict_test {
namespace {

std::vector<ConflictRow> MinorRows(const char* deletedWord, const char* replacementWord)
{
    // Title dates are coded as the years since 1880 times 100 plus the month: 11003 splits into
    // 110 and 03, which gives 03/1990.
    return {
        {"Name", "Rex", "Rex of Arden", false},
        {"Sex", deletedWord, replacementWord, true},
        {"Title - CH", "03/1990", "05/1990", false},
        {"Title - GRCHAMPN", "01/2000", "02/2000", false},
        {"Clearance - Hips", "OFA Good", "OFA Fair", false},
        {"Foreign Titles", "Too many total Foreign Titles", "Only 25 Foreign Titles available.", false},
        {"Notes", "Too many total Notation Lines", "Only 30 Notation Lines available.", false},
        {"Breeder line 2", "Ann Smith", "A. Jones", false},
        {"Comment", "Too many total Comment Lines", "Only 4 Comment Lines available.", false},
    };
}

TEST_F(ConflictTableTest, MinorDifferencesGiveTheirRowsInOrderWithTheSexWordsOfTheOptions)
{
    const struct {
        const char* name;
        bool maleAndFemale;
        char deletedSex;
        const char* deletedWord;
        const char* replacementWord;
    } cases[] = {
        {"dog and bitch", false, 'D', "dog", "bitch"},
        {"male and female", true, 'D', "male", "female"},
        {"a female to delete", false, 'B', "bitch", "dog"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SelectSexWords(c.maleAndFemale);
        // Each pass overwrites the same entries of the same two animals. No foreign titles, notes
        // or comments are filled in, so their rows follow from the mask bits.
        FillMinorDifferences(c.deletedSex);
        EXPECT_EQ(ConflictRows(*deleted, *replacement, kMinorMask), MinorRows(c.deletedWord, c.replacementWord));
    }
}

TEST_F(ConflictTableTest, SingleValueRowsNameTheKennelClubAndTheParents)
{
    // The sire is stored before use, because the deleted animal is given only its PermID and the
    // row has to find the name through it.
    TDog sire(*file);
    sire.SetName("Sire One");
    sire.StoreData();
    deleted->SetSire(sire.GetPermID());
    deleted->SetAKC("SR1");
    replacement->SetAKC("SR2");
    // The value 1 means held without a date and is shown as - Yes -, while 13504 splits into 135
    // and 04, giving 04/2015.
    deleted->SetTitleDate(0, 1);
    replacement->SetTitleDate(0, 13504);
    deleted->SetBirthDate(EncodeDayNumber(15, 3, 2015, 0));
    replacement->SetDeathDate(EncodeDayNumber(1, 2, 2020, 0));
    deleted->SetOtherBody("CKC");
    replacement->SetDescription("Black");
    // The mask names the dam although neither animal was given one, and its row still appears with
    // both sides empty.
    const uint32_t mask = kConflictAKC | kConflictStudBook | kConflictDescription | kConflictBirthDate |
                          kConflictDeathDate | kConflictOtherBody | kConflictSire | kConflictDam;

    const std::vector<ConflictRow> expected = {
        {"AKC #", "SR1", "SR2", true},       {"Published", "- Yes -", "04/2015", true},
        {"Description", "", "Black", false}, {"Born", "03/15/2015", "", true},
        {"Died", "", "02/01/2020", false},   {"Dual Reg.", "CKC", "", true},
        {"Sire", "Sire One", "", true},      {"Dam", "", "", true},
    };
    EXPECT_EQ(ConflictRows(*deleted, *replacement, mask), expected);
}

} // namespace

} // namespace conflict_test
