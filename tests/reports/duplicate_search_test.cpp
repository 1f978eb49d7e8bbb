/*
 * Checks the duplicate search from its smallest part upwards: the sound code of a word, the key
 * made from a name's codes, the table that holds one identifier for each key, and the scan over
 * stored animals. In the scans a later animal is paired with the identifier that holds its key,
 * which is the first one unless the answer to a pair hands the key on. That answer can also end
 * the scan, as can the progress callback. The expected pairs rely on identifiers rising in the
 * order in which a test stores its animals.
 */
#include "reports/duplicate_key_table.h"
#include "reports/duplicate_keys.h"
#include "reports/duplicate_scanner.h"
#include "tests/model/dog_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace breed_test;
using Pairs = std::vector<std::pair<int32_t, int32_t>>;

TEST(SoundexCode, GivesTheStandardSixCharacterCodes)
{
    // A code is the first letter and five digits, filled up with zeros. Robert gives b 1, r 6, t
    // 3, so R163 and two zeros. Neighbours with one digit count once, also across an h: in
    // Ashcraft s and c give a single 2. The first letter takes part in this, so the f of Pfister
    // adds nothing. Characters other than plain letters are passed over, and the word that begins
    // with the byte C9 is coded from its t.
    const struct {
        const char* word;
        const char* code;
    } cases[] = {
        {"Robert", "R16300"},     {"Rupert", "R16300"}, {"Tymczak", "T52200"},    {"Pfister", "P23600"},
        {"Ashcraft", "A26130"},   {"Lloyd", "L30000"},  {"lloyd", "L30000"},      {"O'Brien", "O16500"},
        {"Washington", "W25235"}, {"1234", ""},         {"\xC9tienne", "T50000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SoundexCode(c.word), c.code) << c.word;
}

TEST(SimilarNameKey, KeepsTheSoundingLongWordsInAnyOrder)
{
    // Words of up to three letters, such as Rex, Oak and the, add no code, while the four letters
    // of Glen do. The codes are sorted and a repeated one is kept once, so the order of the words
    // does not matter. "1234" is long enough but has no letter to code.
    const struct {
        const char* name;
        const char* key;
    } cases[] = {
        {"Rex of Oak", ""},
        {"Max the Dog", ""},
        {"Shadow Glen", "G45000 S30000"},
        {"Glen Shadow", "G45000 S30000"},
        {"Shadow of Glen", "G45000 S30000"},
        {"Shadow Shadow Glen", "G45000 S30000"},
        {"  Shadow   Glen  ", "G45000 S30000"},
        {"Robert's Pride", "P63000 R16320"},
        {"Rupert's Pride", "P63000 R16320"},
        {"Shadow 1234", "S30000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SimilarNameKey(c.name), c.key) << c.name;
}

TEST(DuplicateKeyTable, KeepsEachKeysFirstIdentifierThroughGrowth)
{
    DuplicateKeyTable table;
    constexpr int32_t kKeys = 5000; // several doublings of the table
    const auto key = [](int32_t number) { return number == 0 ? std::string() : "K" + std::to_string(number); };
    bool added = false;
    for (int32_t number = 0; number < kKeys; ++number) {
        EXPECT_EQ(table.FindOrAdd(key(number), number + 1, added), number + 1);
        EXPECT_TRUE(added) << number;
    }
    // The second pass offers an identifier that no key was given, so it would show if a lookup
    // replaced the stored value.
    for (int32_t number = 0; number < kKeys; ++number) {
        // The reference leads into the table itself, so the assignment below changes what the key
        // holds; K17 later answers -17 instead of 18.
        int32_t& first = table.FindOrAdd(key(number), kKeys + 1, added);
        EXPECT_FALSE(added) << number;
        EXPECT_EQ(first, number + 1) << number;
        first = -number; // the second takes the key
    }
    EXPECT_EQ(table.FindOrAdd("K17", 1, added), -17);
    EXPECT_EQ(table.FindOrAdd("k17", 1, added), 1); // letter case counts here
    EXPECT_TRUE(added);
}

class DuplicateSearchTest : public DogTest {
protected:
    int32_t Animal(const std::string& animal, const std::function<void(TDog&)>& fill = {})
    {
        return StoreWith(animal, [&](TDog& dog) {
            // Calling an empty std::function throws, and the default fill is empty.
            if (fill)
                fill(dog);
        });
    }

    int32_t WithAKC(const std::string& animal, const std::string& number)
    {
        return Animal(animal, [&](TDog& dog) { dog.SetAKC(number); });
    }

    int32_t WithParents(const std::string& animal, int32_t sire, int32_t dam)
    {
        return Animal(animal, [&](TDog& dog) {
            dog.SetSire(sire);
            dog.SetDam(dam);
        });
    }

    Pairs Scan(DuplicateSearch search, const std::string& ignore = "NOT REG.")
    {
        Pairs pairs;
        // These callbacks let the scan run to its end: each pair is answered with Next and the
        // progress goes on. The returned count must agree with the pairs handed out.
        const int32_t count = ScanDuplicates(
            *file, search, ignore,
            [&](int32_t first, int32_t second) {
                pairs.emplace_back(first, second);
                return PairAnswer::Next;
            },
            [](int32_t) { return true; });
        EXPECT_EQ(count, static_cast<int32_t>(pairs.size()));
        return pairs;
    }
};

TEST_F(DuplicateSearchTest, NamesWithoutALongWordPairUnderCompareByName)
{
    const int32_t rex = Animal("Rex of Oak");
    const int32_t max = Animal("Max the Dog");
    Animal("Shadow Glen");
    // Neither of the first two names has a word long enough for a code, and having none in common
    // still makes them a pair.
    EXPECT_EQ(Scan(DuplicateSearch::Name), Pairs({{rex, max}}));
}

TEST_F(DuplicateSearchTest, ThreeAnimalsWithOneKeyGiveTwoPairsWithTheFirst)
{
    const int32_t first = Animal("Shadow Glen");
    Animal("Misty Dawn");
    const int32_t second = Animal("Glen Shadow");
    // The double n of Glenn is coded once, so the key equals that of Glen. The third animal is
    // paired with the first, which still holds the key, and not with the second.
    const int32_t third = Animal("Shadow of Glenn");
    EXPECT_EQ(Scan(DuplicateSearch::Name), Pairs({{first, second}, {first, third}}));
}

TEST_F(DuplicateSearchTest, RegistrationsContainingTheIgnoreTextTakeNoPart)
{
    const int32_t a = WithAKC("Alpha", "NOT REG.");
    const int32_t b = WithAKC("Bravo", "NOT REG. 2");
    WithAKC("Charlie", "");
    const int32_t d = WithAKC("Delta", "SR100");
    const int32_t e = WithAKC("Echo", "SR100");
    // The ignore text need only occur within a registration, so "NOT REG. 2" is left out as well.
    EXPECT_EQ(Scan(DuplicateSearch::Registration), Pairs({{d, e}}));
    EXPECT_EQ(Scan(DuplicateSearch::Registration, ""), Pairs({{d, e}})) << "\"NOT REG.\" and \"NOT REG. 2\" differ";
    TDog dog(*file);
    // Bravo now has the same registration as Alpha. Their pair comes ahead of Delta and Echo
    // because the scan meets Bravo first.
    dog.RecallData(b);
    dog.SetAKC("NOT REG.");
    dog.StoreData();
    EXPECT_EQ(Scan(DuplicateSearch::Registration, ""), Pairs({{a, b}, {d, e}}));
}

TEST_F(DuplicateSearchTest, TheIgnoreTextRespectsLetterCaseButKeysDoNot)
{
    file->SetThisKennelClub("CKC"); // numbers keep their letter case
    const int32_t a = WithAKC("Alpha", "not reg.");
    const int32_t b = WithAKC("Bravo", "not reg.");
    const int32_t c = WithAKC("Charlie", "ab123");
    const int32_t d = WithAKC("Delta", "AB123");
    // The default ignore text is in capitals and does not match "not reg.", so Alpha and Bravo
    // take part. The keys disregard case, which pairs "ab123" with "AB123".
    EXPECT_EQ(Scan(DuplicateSearch::Registration), Pairs({{a, b}, {c, d}}));
}

// Each field must agree: a text split differently between the two fields
// ("US" and "A123", "USA" and "123") is another dog.
TEST_F(DuplicateSearchTest, TheCountryAndDualSearchesPairOnlyWhereBothFieldsAgree)
{
    const auto origin = [&](const std::string& animal, const std::string& country, const std::string& number) {
        return Animal(animal, [&](TDog& dog) {
            dog.SetICountry(country);
            dog.SetRegNumber(number);
        });
    };
    const auto dual = [&](const std::string& animal, const std::string& body, const std::string& number) {
        return Animal(animal, [&](TDog& dog) {
            dog.SetOtherBody(body);
            dog.SetOtherReg(number);
        });
    };
    const int32_t a = origin("Alpha", "CAN", "123");
    const int32_t b = origin("Bravo", "can", "123");
    origin("Charlie", "USA", "123");
    origin("Delta", "CAN", "");
    origin("Echo", "", "");
    origin("Uniform", "US", "A123");
    const int32_t f = dual("Foxtrot", "UKC", "77");
    dual("Golf", "UK", "C77");
    dual("Hotel", "UKC", "NOT REG.");
    dual("India", "UKC", "NOT REG.");
    const int32_t j = dual("Juliet", "ukc", "77");
    // The animals made by dual have no country or number of origin, as Echo has none, and yet they
    // form no pairs: blank fields take no part.
    EXPECT_EQ(Scan(DuplicateSearch::OriginCountry), Pairs({{a, b}}));
    // Golf's fields joined together would read UKC77 like Foxtrot's. Hotel and India agree in both
    // fields but hold the ignore text.
    EXPECT_EQ(Scan(DuplicateSearch::DualRegistration), Pairs({{f, j}}));
}

TEST_F(DuplicateSearchTest, SameParentsPairsOnlyAnimalsWithTheSameKnownSireAndDam)
{
    const int32_t sire = Animal("Sire One");
    const int32_t dam = Animal("Dam One");
    const int32_t otherSire = Animal("Sire Two");
    Animal("Shadow Glen"); // both parents unknown
    Animal("Glen Shadow");
    // A parent of 0 is unknown, and one known parent in common is not enough for a pair.
    WithParents("Shadow of Glen", 0, dam);
    WithParents("Glen of Shadow", 0, dam);
    // A comes first with other parents; B and C share theirs.
    WithParents("Misty Dawn", otherSire, dam);
    // If the key were the name alone, Misty Dawn would hold it, and these two would be compared
    // with her and not with each other.
    const int32_t b = WithParents("Dawn Misty", sire, dam);
    const int32_t c = WithParents("Misty of Dawn", sire, dam);
    EXPECT_EQ(Scan(DuplicateSearch::NameAndParents), Pairs({{b, c}}));
}

TEST_F(DuplicateSearchTest, TheSecondTakesOverTheKeyWhenTheFirstIsGone)
{
    const int32_t a = Animal("Shadow Glen");
    const int32_t b = Animal("Glen Shadow");
    const int32_t c = Animal("Shadow of Glen");
    const int32_t d = Animal("Glen of Shadow");
    Pairs pairs;
    ScanDuplicates(
        *file, DuplicateSearch::Name, "",
        [&](int32_t first, int32_t second) {
            pairs.emplace_back(first, second);
            // The first pair hands the key from a to b, so c and d are paired with b. No animal is
            // deleted here; the answer alone moves the key.
            return pairs.size() == 1 ? PairAnswer::SecondTakesKey : PairAnswer::Next;
        },
        [](int32_t) { return true; });
    EXPECT_EQ(pairs, Pairs({{a, b}, {b, c}, {b, d}}));
}

TEST_F(DuplicateSearchTest, AFalseAnswerOrCancelEndsTheSearch)
{
    for (int i = 0; i < 4; ++i)
        Animal("Shadow Glen " + std::to_string(i) + " Rex");
    // Identifiers 1..4; the pairs come at 2, 3 and 4.
    int shown = 0;
    // The pair answered with Stop is counted too, so the result is 2.
    EXPECT_EQ(ScanDuplicates(
                  *file, DuplicateSearch::Name, "",
                  [&](int32_t, int32_t) { return ++shown < 2 ? PairAnswer::Next : PairAnswer::Stop; },
                  [](int32_t) { return true; }),
              2);
    std::vector<int32_t> heard;
    EXPECT_EQ(ScanDuplicates(
                  *file, DuplicateSearch::Name, "", [](int32_t, int32_t) { return PairAnswer::Next; },
                  [&](int32_t identifier) {
                      // Identifier 3 is heard after its pair was handed out: the pairs at 2 and 3
                      // are both counted, although the search ends there.
                      heard.push_back(identifier);
                      return identifier < 3;
                  }),
              2);
    EXPECT_EQ(heard, std::vector<int32_t>({1, 2, 3}));
}

} // namespace
