// The order of the report lists' keys, and what is read back from them.
#include "reports/report_sort_keys.h"
#include "tests/reports/animal_table_fixture.h"

using namespace reports_test;

namespace {

// Takes the day before the month: SortDay(14, 3, 1995) is 14 March 1995 and shows up in a key as
// 19950314.
STDate SortDay(int day, int month, int year)
{
    return EncodeDayNumber(day, month, year, 1910);
}

// Walks the list in its own order and takes the name back out of each key with the given reader,
// so one comparison checks both the sorting and the reading.
template <typename Read>
std::vector<std::string> InOrder(const ReportKeyList& keys, Read read)
{
    std::vector<std::string> readBack;
    for (const std::string& key : keys)
        readBack.push_back(read(key));
    return readBack;
}

} // namespace

TEST(ReportSortKeys, ProducersByCountThenAgeThenName)
{
    ReportKeyList keys;
    keys.insert(ProducerKey(3, SortDay(1, 6, 1990), "Younger"));
    keys.insert(ProducerKey(3, SortDay(1, 6, 1985), "older"));
    keys.insert(ProducerKey(3, kNoDate, "Unknown Birth"));
    keys.insert(ProducerKey(12, SortDay(1, 1, 2000), "Most"));
    keys.insert(ProducerKey(3, SortDay(1, 6, 1985), "Older")); // the same key but for letter case
    // Five insertions leave four names: the list ignores letter case when it compares keys, and
    // the spelling inserted first, "older", stays. Among the producers with a count of 3, the
    // unknown birth comes before the dated ones.
    EXPECT_EQ(InOrder(keys, ProducerKeyName), (std::vector<std::string>{"Most", "Unknown Birth", "older", "Younger"}));
    EXPECT_EQ(ProducerKeyCount(*keys.begin()), 12);
    // The count is stored as a number that falls as the count grows, 2147483647 for a count of 1,
    // so that an ascending list puts the largest count first. It fills twelve columns, then come
    // eight digits of birth date and the name.
    EXPECT_EQ(ProducerKey(1, SortDay(14, 3, 1995), "Rex"), "  2147483647"
                                                           "19950314"
                                                           "Rex");
}

TEST(ReportSortKeys, SiblingsByBirthUnknownLast)
{
    ReportKeyList keys;
    for (const auto& [birth, name] : std::vector<std::pair<STDate, std::string>>{{kNoDate, "Aaron"},
                                                                                 {SortDay(2, 5, 2001), "zelda"},
                                                                                 {SortDay(2, 5, 2001), "Bella"},
                                                                                 {SortDay(30, 12, 1999), "Max"}})
        keys.insert(SiblingKey(birth, name));
    EXPECT_EQ(InOrder(keys, SiblingKeyName), (std::vector<std::string>{"Max", "Bella", "zelda", "Aaron"}));
    // An unknown birth becomes eight nines, above the last calendar day 39991231, and so sorts
    // after every known date.
    EXPECT_EQ(SiblingKey(kNoDate, "Aaron"), "99999999Aaron");
}

TEST(ReportSortKeys, BirthDatesAsEightDigits)
{
    // Day number 0 is a real date, 1 January 1600, and must not be taken for an unknown birth.
    const std::pair<STDate, const char*> cases[] = {
        {0, "16000101X"},
        {SortDay(9, 10, 2003), "20031009X"},
        {SortDay(31, 12, 3999), "39991231X"},
        {SortDay(31, 12, 3999) + 1, "00000000X"}, // past the calendar: no digits of its own
    };
    for (const auto& [birth, key] : cases)
        EXPECT_EQ(SiblingKey(birth, "X"), key) << birth;
}

class ReportSortKeysTest : public AnimalTableTest {};

// By the date of one title, undated holders after the dated ones; by birth
// date, unknown births first.
TEST_F(ReportSortKeysTest, OffspringAndDescendants)
{
    StoreTable({
        {.name = "Later Title", .born = "01/01/2000", .titles = {{1, 12305}}},
        {.name = "held title", .born = "01/01/1998", .titles = {{1, kPubDateHeld}}},
        {.name = "Earlier Title", .titles = {{1, 11901}, {0, 11812}}},
        {.name = "No Title", .born = "06/15/1999"},
    });
    // Sorts every stored animal, by the date of the given title or, without a title, by birth
    // date.
    const auto ordered = [&](std::optional<int32_t> title) {
        ReportKeyList keys;
        for (const auto& [animalName, id] : ids)
            keys.insert(OffspringKey(Recalled(animalName), title));
        return InOrder(keys, OffspringKeyName);
    };
    EXPECT_EQ(ordered(1), (std::vector<std::string>{"Earlier Title", "Later Title", "held title", "No Title"}));
    EXPECT_EQ(ordered(std::nullopt),
              (std::vector<std::string>{"Earlier Title", "held title", "No Title", "Later Title"}));
    // Publication date 12305 is year 1880 + 123 = 2003, month 05. It has no day, so "qq" fills the
    // two places; a letter sorts after the digits, which also puts the all-q key of a held title
    // behind the dated ones.
    EXPECT_EQ(OffspringKey(Recalled("Later Title"), 1), "200305qqLater Title");
    EXPECT_EQ(OffspringKey(Recalled("held title"), 1), "qqqqqqqqheld title");
    EXPECT_EQ(OffspringKey(Recalled("Earlier Title"), 0), "199812qqEarlier Title") << "title 0, the publication";

    // The parent's sex is the last character of the key, so the name is what lies between the
    // eight date characters and that letter. A blank sex still takes up its place, as the last
    // check shows.
    const std::string key = DescendantKey(Recalled("No Title"), std::nullopt, 'B');
    EXPECT_EQ(key, "19990615No TitleB");
    EXPECT_EQ(DescendantKeyName(key), "No Title");
    EXPECT_EQ(DescendantKeyParentSex(key), 'B');
    EXPECT_EQ(DescendantKeyName(DescendantKey(Recalled("Earlier Title"), std::nullopt, ' ')), "Earlier Title");
}
