/*
 * Checks how an incoming animal is merged into a stored one. The Update functions for single
 * values share a pattern: a missing stored value takes the incoming one, an equal or missing
 * incoming value changes nothing, and a disagreement keeps the stored value and returns the
 * caller's bit. UpdateRec applies this across a whole animal, combines the bits into a conflict
 * mask and reports whether the stored side changed. Lists such as countries and notations are
 * merged as sets instead. The animals are compared in memory and are not stored.
 */
#include "tests/model/dog_fixture.h"

#include "model/dog_merge.h"

#include <functional>

using namespace breed_test;

// Dates are (year - 1880) * 100 + month, so 11000 and 11003 share the year part 110 and the first,
// with month 0, may take the month. The reverse counts as a conflict, though the stored date is
// the more precise one. 11103 has year part 111 and disagrees. A value of 1 means held without a
// date and yields to a real date without a conflict.
TEST(UpdateSDateStr, PublicationDatesGiveWayToMorePreciseOnes)
{
    struct Case {
        PubDate stored;
        PubDate incoming;
        PubDate merged;
        uint32_t bit;
    } cases[] = {
        {11000, 11003, 11003, 0},     // 1990 takes 03/1990
        {11003, 11000, 11003, 0x200}, // 03/1990 against 1990
        {11003, 11004, 11003, 0x200}, // 03/1990 against 04/1990
        {11000, 11103, 11000, 0x200}, // another year
        {11003, 1, 11003, 0},         // held without a date
        {1, 11003, 11003, 0},         {0, 11003, 11003, 0}, {11003, 0, 11003, 0}, {11003, 11003, 11003, 0},
    };
    for (const Case& c : cases) {
        // The function updates its first argument in place, so it works on a copy and the case
        // keeps its original value for the messages.
        PubDate stored = c.stored;
        EXPECT_EQ(UpdateSDateStr(stored, c.incoming, 0x200), c.bit) << c.stored << " " << c.incoming;
        EXPECT_EQ(stored, c.merged) << c.stored << " " << c.incoming;
    }
}

TEST(UpdateValues, NoneTakesAndDisagreementRaisesTheBit)
{
    // "None" differs by type: 0 for a number, a blank for a character, kNoDate for a date and
    // empty for text.
    int32_t value = 0;
    EXPECT_EQ(UpdateVal(value, 7, 0x40), 0u);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(UpdateVal(value, 8, 0x40), 0x40u);
    EXPECT_EQ(UpdateVal(value, 0, 0x40), 0u);
    EXPECT_EQ(value, 7);
    char sex = ' ';
    EXPECT_EQ(UpdateChar(sex, 'D', 0x4), 0u);
    EXPECT_EQ(UpdateChar(sex, 'B', 0x4), 0x4u);
    EXPECT_EQ(UpdateChar(sex, ' ', 0x4), 0u);
    EXPECT_EQ(sex, 'D');
    STDate date = kNoDate;
    EXPECT_EQ(UpdateLDateStr(date, 100, 0x8), 0u);
    EXPECT_EQ(UpdateLDateStr(date, 101, 0x8), 0x8u);
    EXPECT_EQ(UpdateLDateStr(date, kNoDate, 0x8), 0u);
    EXPECT_EQ(date, 100);
    std::string text;
    // The second argument limits the length, so "abcdef" is taken as "abc". The comparison ignores
    // case and outer blanks: " ABC " agrees, though cut to three characters with its leading blank
    // it would be " AB" and disagree.
    EXPECT_EQ(UpdateStrg(text, 3, "abcdef", 0x2), 0u);
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(UpdateStrg(text, 3, " ABC ", 0x2), 0u);
    EXPECT_EQ(UpdateStrg(text, 3, "abd", 0x2), 0x2u);
    EXPECT_EQ(UpdateStrg(text, 3, "", 0x2), 0u);
    EXPECT_EQ(text, "abc");
}

TEST_F(DogTest, UpdateRecMergesFieldByField)
{
    using Setup = std::function<void(TDog&, TDog&)>;
    using Check = std::function<void(const TDog&, const TDog&)>;
    // The mask names exactly the conflicts expected, so an unexpected extra bit fails the case
    // too. The check receives both animals because a merge can alter the incoming one as well.
    struct Case {
        const char* name;
        Setup setup;
        uint32_t mask;
        Check check;
    } cases[] = {
        {"an empty name takes the incoming one", [](TDog&, TDog& i) { i.SetName("Rex"); }, 0,
         [](auto& s, auto&) { EXPECT_EQ(s.GetName(), "Rex"); }},
        {"names agreeing in the key",
         [](TDog& s, TDog& i) {
             // The names differ only in case and so share a key; the stored spelling wins and
             // counts as no change.
             s.SetName("Smith's Rex");
             i.SetName("SMITH'S REX");
         },
         0, [](auto& s, auto&) { EXPECT_EQ(s.GetName(), "Smith's Rex"); }},
        {"a birth date is taken", [](TDog&, TDog& i) { i.SetBirthDate(5000); }, 0,
         [](auto& s, auto&) { EXPECT_EQ(s.GetBirthDate(), 5000); }},
        {"birth dates disagree",
         [](TDog& s, TDog& i) {
             s.SetBirthDate(5000);
             i.SetBirthDate(6000);
         },
         kConflictBirthDate, [](auto& s, auto&) { EXPECT_EQ(s.GetBirthDate(), 5000); }},
        {"a year takes its month",
         [](TDog& s, TDog& i) {
             s.SetTitleDate(5, PubDate{11000});
             i.SetTitleDate(5, PubDate{11003});
         },
         0, [](auto& s, auto&) { EXPECT_EQ(s.GetTitleDate(5), 11003); }},
        {"a month against a year",
         [](TDog& s, TDog& i) {
             s.SetTitleDate(5, PubDate{11003});
             i.SetTitleDate(5, PubDate{11000});
         },
         kConflictTitles, [](auto& s, auto&) { EXPECT_EQ(s.GetTitleDate(5), 11003); }},
        {"March against April",
         [](TDog& s, TDog& i) {
             s.SetTitleDate(63, PubDate{11003});
             i.SetTitleDate(63, PubDate{11004});
         },
         kConflictTitles, [](auto& s, auto&) { EXPECT_EQ(s.GetTitleDate(63), 11003); }},
        {"the stud book has its own bit",
         [](TDog& s, TDog& i) {
             // Title date 0 goes through the same comparison as the other titles but reports its
             // disagreement under a bit of its own.
             s.SetTitleDate(0, PubDate{11003});
             i.SetTitleDate(0, PubDate{11004});
         },
         kConflictStudBook, nullptr},
        {"a held title keeps its date",
         [](TDog& s, TDog& i) {
             s.SetTitleDate(5, PubDate{11003});
             i.SetTitleDate(5, kPubDateHeld);
         },
         0, [](auto& s, auto&) { EXPECT_EQ(s.GetTitleDate(5), 11003); }},
        {"countries are a set",
         [](TDog& s, TDog& i) {
             // CAN is known already and MEX goes into the first free place. Both are then blanked
             // in the incoming animal, so what is left there is what could not be merged.
             s.SetCountry(1, "CAN");
             i.SetCountry(1, "CAN");
             i.SetCountry(2, "MEX");
         },
         0,
         [](auto& s, auto& i) {
             EXPECT_EQ(s.GetCountry(2), "MEX");
             EXPECT_EQ(i.GetCountry(1), "");
             EXPECT_EQ(i.GetCountry(2), "");
         }},
        {"no room for another country",
         [](TDog& s, TDog& i) {
             // All 25 places are filled. C3 is found among them and needs no room, but NEW has
             // nowhere to go: it raises the conflict and stays in the incoming animal.
             for (int32_t c = 1; c <= 25; ++c)
                 s.SetCountry(c, "C" + std::to_string(c));
             i.SetCountry(3, "C3");
             i.SetCountry(7, "NEW");
         },
         kConflictCountries, [](auto&, auto& i) { EXPECT_EQ(i.GetCountry(7), "NEW"); }},
        {"breeder lines line by line",
         [](TDog& s, TDog& i) {
             s.SetBreeder(1, "Ann");
             i.SetBreeder(1, "Bob");
             i.SetBreeder(2, "Cy");
         },
         kConflictBreeder, [](auto& s, auto&) { EXPECT_EQ(s.GetBreeder(1) + s.GetBreeder(2), "AnnCy"); }},
        {"registration numbers ignore case and blanks",
         [](TDog& s, TDog& i) {
             s.SetAKC("sr123");
             i.SetRegNumber("X1");
             i.SetAKC("SR123");
         },
         0, [](auto& s, auto&) { EXPECT_EQ(s.GetRegNumber(), "X1"); }},
        {"parents and sex",
         [](TDog& s, TDog& i) {
             // Each field is settled on its own: the sire and the sex conflict and raise two bits,
             // while the missing dam is still filled in.
             s.SetSire(3);
             i.SetSire(4);
             i.SetDam(5);
             s.SetSex('D');
             i.SetSex('B');
         },
         kConflictSire | kConflictSex, [](auto& s, auto&) { EXPECT_EQ(s.GetDam(), 5); }},
        {"notations are a set",
         [](TDog& s, TDog& i) {
             // "Shown" is recognised although it sits at 30 on one side and at 1 on the other, and
             // "Bred" moves from 4 to the first free place, 2. A differing comment line is added
             // after the existing one, so neither list can cause a conflict here.
             s.SetNotation(1, "Shown");
             i.SetNotation(30, "Shown");
             i.SetNotation(4, "Bred");
             s.SetCommentLine(1, "x");
             i.SetCommentLine(1, "y");
         },
         0,
         [](auto& s, auto&) {
             EXPECT_EQ(s.GetNotation(2), "Bred");
             EXPECT_EQ(s.GetCommentLine(2), "y");
         }},
        {"the better reliability", [](TDog&, TDog& i) { i.SetReliability(2); }, 0,
         [](auto& s, auto&) { EXPECT_EQ(s.GetReliability(), 2); }},
        {"a better reliability stays",
         [](TDog& s, TDog& i) {
             // The lower number is the better reliability, so 1 stays against 3 and no conflict is
             // raised.
             s.SetReliability(1);
             i.SetReliability(3);
         },
         0, [](auto& s, auto&) { EXPECT_EQ(s.GetReliability(), 1); }},
    };
    for (const Case& c : cases) {
        TDog stored(*file);
        TDog incoming(*file);
        c.setup(stored, incoming);
        // A copy taken before the merge gives an independent answer to whether the stored animal
        // changed, against which the flag is checked. A conflict alone leaves the record as it
        // was.
        const AnimalRecord before = stored.CurrentRecord();
        bool changed = false;
        EXPECT_EQ(UpdateRec(stored, incoming, &changed), c.mask) << c.name;
        EXPECT_EQ(changed, stored.CurrentRecord() != before) << c.name;
        if (c.check)
            c.check(stored, incoming);
    }
}

TEST_F(DogTest, NamesConflictAsTheIndexVersionSays)
{
    // The index version decides whether an apostrophe counts in a name's key. Under version 0
    // "Smith's Rex" and "SMITHS REX" have the same key and agree; under version 1 they conflict.
    // The stored spelling stays either way.
    for (const int32_t version : {1, 0}) {
        ASSERT_TRUE(file->SetIndexVersion(version));
        TDog stored(*file);
        TDog incoming(*file);
        stored.SetName("Smith's Rex");
        incoming.SetName("SMITHS REX");
        EXPECT_EQ(UpdateRec(stored, incoming), version == 0 ? 0u : kConflictName) << version;
        EXPECT_EQ(stored.GetName(), "Smith's Rex");
    }
}

TEST_F(DogTest, AgreeingAnimalsMergeWithoutChange)
{
    const auto fill = [](TDog& dog) {
        dog.SetName("Rex");
        dog.SetAKC("SR1");
        dog.SetSex('D');
        dog.SetBirthDate(5000);
        dog.SetTitleDate(1, PubDate{11003});
        dog.SetCountry(1, "CAN");
        dog.SetBreeder(1, "Ann");
        dog.SetNotation(1, "Note");
        dog.SetReliability(3);
    };
    TDog stored(*file);
    TDog incoming(*file);
    fill(stored);
    fill(incoming);
    // Starts as true, so the check below passes only if UpdateRec writes false itself.
    bool changed = true;
    EXPECT_EQ(UpdateRec(stored, incoming, &changed), 0u);
    EXPECT_FALSE(changed);
    // Filled the same way but never merged, as a reference for the comparison. Looking at all 25
    // country places shows that CAN was not added a second time; the empty second notation shows
    // the same for "Note".
    TDog expected(*file);
    fill(expected);
    for (int32_t c = 1; c <= 25; ++c)
        EXPECT_EQ(stored.GetCountry(c), expected.GetCountry(c));
    EXPECT_EQ(stored.GetNotation(2), "");
    EXPECT_EQ(stored.GetTitleDate(1), 11003);
    EXPECT_EQ(stored.GetReliability(), 3);
}
