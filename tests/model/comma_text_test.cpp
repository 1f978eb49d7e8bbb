/*
 * Runs tables of texts through three kinds of helper: comma text read and written, rules split
 * into condition and result, and values joined into a delimited line. Comma text is also read back
 * after writing, so its quoting must keep the items intact.
 */
#include "model/comma_text.h"
#include "model/rule_text.h"

#include <gtest/gtest.h>

using Items = std::vector<std::string>;

TEST(CommaText, Reads)
{
    // A comma at the end opens one more, empty item, while a text of blanks has none. A closing
    // quote ends its item even without a comma, so "ab"cd gives two.
    const struct {
        const char* text;
        Items items;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"CH,GCH", {"CH", "GCH"}},
        {"CH, GCH ,  FC", {"CH", "GCH", "FC"}},
        {"Rough Smooth", {"Rough", "Smooth"}}, // a blank outside quotes splits
        {"\"Rough coat\",Smooth", {"Rough coat", "Smooth"}},
        {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"\"\"", {""}},
        {"\"open to the end", {"open to the end"}},
        {"\"ab\"cd", {"ab", "cd"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseCommaText(c.text), c.items) << c.text;
}

TEST(CommaText, WritesAndReadsBack)
{
    // A list of one empty item is written as a pair of quotes, since an empty text would read back
    // as no items.
    const struct {
        Items items;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{"CH", "GCH"}, "CH,GCH"},
        {{"Rough coat", "a,b", "say \"hi\"", "tab\there"}, "\"Rough coat\",\"a,b\",\"say \"\"hi\"\"\",\"tab\there\""},
        {{""}, "\"\""},
        {{"a", "", "b"}, "a,,b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommaText(c.items), c.text);
        EXPECT_EQ(ParseCommaText(CommaText(c.items)), c.items) << c.text;
    }
}

TEST(RuleText, SplitsAtTheFirstSeparator)
{
    // Without the separator the result starts at the sixth character: CH -->>DC loses "CH --" and
    // leaves >>DC, and the two letters of CH leave nothing.
    const struct {
        const char* rule;
        const char* condition;
        const char* result;
    } cases[] = {
        {"CH,FC -->> DC", "CH,FC", "DC"},
        {"A -->> B -->> C", "A", "B -->> C"},
        {"CH,FC DC", "", " DC"}, // no separator: the first five characters go
        {"CH", "", ""},
        {"", "", ""},
        {"CH -->>DC", "", ">>DC"}, // the separator needs its blanks
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RuleText(c.rule), c.condition) << c.rule;
        EXPECT_EQ(RuleResult(c.rule), c.result) << c.rule;
    }
}

TEST(DelimitedText, QuotesOnlyValuesThatWouldBreakTheLine)
{
    // Only the delimiter in use forces quotes, so a,b stays plain between semicolons. The literal
    // with \x01 is written in two pieces because the b would otherwise be read as a hex digit.
    const struct {
        const char* name;
        Items items;
        char delimiter;
        char quote;
        const char* line;
    } cases[] = {
        {"a blank quotes", {"Rough coat", "Beagle"}, ',', '"', "\"Rough coat\",Beagle"},
        {"a quote doubles", {"say \"hi\""}, ',', '"', "\"say \"\"hi\"\"\""},
        {"tab", {"a", "b c", "d;e", "f\tg"}, '\t', '"', "a\t\"b c\"\td;e\t\"f\tg\""},
        {"semicolon", {"a,b", "c;d", ""}, ';', '"', "a,b;\"c;d\";"},
        {"other quote", {"it's", "x\"y"}, '|', '\'', "'it''s'|x\"y"},
        {"control character",
         {"a\x01"
          "b"},
         ',',
         '"',
         "\"a\x01"
         "b\""},
        {"one empty value", {""}, ';', '"', "\"\""},
        {"two empty values", {"", ""}, ',', '"', ","},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DelimitedText(c.items, c.delimiter, c.quote), c.line) << c.name;
}
