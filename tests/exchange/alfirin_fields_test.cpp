/*
 * Checks the pieces that make up the export's lines, one at a time and without writing files.
 * Litter keys, name words and field text are plain functions of their arguments. The registration
 * and sex tests store the fixture's pedigree, recall an animal into a TDog and build the text from
 * that record.
 */
#include "exchange/alfirin/alfirin_breeding.h"
#include "exchange/alfirin/alfirin_name_index.h"
#include "tests/exchange/alfirin_fixture.h"

using namespace alfirin_test;

// The day is written in capital hexadecimal digits, padded with zeros to at least five: 150000 is
// 249F0 and 1 is 00001. An unknown date takes eight digits, FFFFFFFF.
TEST(AlfirinLitterKey, SireDamAndTheBirthDayInHexadecimal)
{
    EXPECT_EQ(LitterKey(12, 40, 150000), "12x40b249F0");
    EXPECT_EQ(LitterKey(12, 40, kNoDate), "12x40bFFFFFFFF");
    EXPECT_EQ(LitterKey(12, 40, 1), "12x40b00001");
    EXPECT_EQ(LitterKey(112, 4, 876581), "112x4bD6025");
}

TEST(AlfirinNameWords, WordsOfANameByTheChoices)
{
    using Words = std::vector<std::string>;
    struct Case {
        const char* name;
        bool noApostrophe;
        int32_t wordSize;
        Words words;
    };
    // The word size is an inclusive minimum: at 6 "obrien" stays and "pride" goes. A quoted phrase
    // becomes one word, and a quote left open runs to the end of the name. Hyphenated parts are
    // joined, and a part with no word characters gives no word even at size 0.
    const Case cases[] = {
        {"O'Brien's Pride", true, 3, {"obrien", "obriens", "pride"}},
        {"O'Brien's Pride", false, 3, {"obriens", "pride"}},
        {"O'Brien's Pride", true, 6, {"obrien", "obriens"}},
        {"Ch. Hunter's Moon of Avalon", true, 1, {"ch", "hunter", "hunters", "moon", "of", "avalon"}},
        {"  Gold   Dust  ", false, 1, {"gold", "dust"}},
        {"Ted \"Big Red\" Bear", false, 3, {"ted", "bigred", "bear"}},
        {"Ted \"Big Red", false, 3, {"ted", "bigred"}},
        {"Kingsway No. 2 - Fleur-de-Lys", false, 1, {"kingsway", "no", "2", "fleurdelys"}},
        {"Bo's Élan", true, 0, {"bo", "bos", "lan"}},
        {"& - '", false, 0, {}},
        {"Dogs", true, 4, {"dogs"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlfirinNameWords(c.name, c.noApostrophe, c.wordSize), c.words)
            << c.name << " noApostrophe " << c.noApostrophe << " size " << c.wordSize;
}

// Capitals are dropped, not lowered, so "ABC" vanishes here; text must be in lower case before it
// comes in.
TEST(AlfirinNameWords, KeepWordCharactersKeepsDigitsAndLowerCaseLetters)
{
    EXPECT_EQ(KeepWordCharacters("o'brien's 2nd \xE9t\xE9 ABC|z_9"), "obriens2ndtz9");
}

// Each character is replaced by one other, so CR LF becomes two spaces and the length stays the
// same.
TEST(AlfirinFieldText, BarsAndLineBreaksCannotEndAFieldOrALine)
{
    EXPECT_EQ(AlfirinFieldText("Red|White\r\nBlue\n"), "Red/White  Blue ");
}

class AlfirinRegistrationTest : public AlfirinTest {};

// The dual-registered animal, its three numbers in each of the three formats,
// and each number alone.
TEST_F(AlfirinRegistrationTest, TheChosenNumbersInTheChosenFormat)
{
    AddPedigree();
    TDog dog(*file);
    ASSERT_TRUE(dog.RecallData(3));
    struct Case {
        AlfirinRegNoFormat format;
        bool akc, original, dual;
        const char* field;
    };
    using enum AlfirinRegNoFormat;
    // The order is fixed as kennel club, original, dual, whatever the format. The body "KC" comes
    // from the breed file's own club, the other two from the animal's record.
    const Case cases[] = {
        {NumberOnly, true, true, true, "KC-300 - IR-77 - CK-55"},
        {BodyBeforeNumber, true, true, true, "KC KC-300 - IRL IR-77 - CKC CK-55"},
        {NumberBeforeBody, true, true, true, "KC-300 KC - IR-77 IRL - CK-55 CKC"},
        {NumberBeforeBody, false, true, false, "IR-77 IRL"},
        {BodyBeforeNumber, false, false, true, "CKC CK-55"},
        {NumberOnly, false, false, false, ""},
    };
    for (const Case& c : cases) {
        AlfirinSettings settings;
        settings.regNoFormat = c.format;
        settings.useAKC = c.akc;
        settings.useOriginal = c.original;
        settings.useDual = c.dual;
        EXPECT_EQ(AlfirinRegistration(dog, settings), c.field) << c.field;
    }
    // Empty numbers are left out; the dual number only under dual registration.
    AlfirinSettings all;
    // The format is left at its default, which writes numbers without their bodies.
    all.useAKC = all.useOriginal = all.useDual = true;
    ASSERT_TRUE(dog.RecallData(1));
    EXPECT_EQ(AlfirinRegistration(dog, all), "KC-100");
    ASSERT_TRUE(dog.RecallData(3));
    // The animal was recalled before this change and still loses its dual number, so the setting
    // is read from the breed file when the text is built.
    file->SetDualReg(false);
    EXPECT_EQ(AlfirinRegistration(dog, all), "KC-300 - IR-77");
}

// The record holds 'D' and 'B', which become 'M' and 'F'; a blank sex stays blank.
TEST_F(AlfirinTest, TheSexLettersAreWrittenAsMAndF)
{
    AddPedigree();
    TDog dog(*file);
    ASSERT_TRUE(dog.RecallData(3));
    EXPECT_EQ(BuildAlfirinAnimalText(dog, {}).sex, 'M');
    ASSERT_TRUE(dog.RecallData(4));
    EXPECT_EQ(BuildAlfirinAnimalText(dog, {}).sex, 'F');
    dog.SetSex(' ');
    EXPECT_EQ(BuildAlfirinAnimalText(dog, {}).sex, ' ');
}
