/*
 * Feeds delimited lines, single texts and date strings to the parsing helpers and compares the
 * results with tables of expected values. A line is cut up by calling NextField until nothing is
 * left of it, so what one call leaves behind is the input of the next. Letter case is tested
 * twice, through NextField and directly through ApplyTextCase. The date test puts its own locale
 * in force first, because the expected texts depend on the separator of that locale.
 */
#include "model/field_parsing.h"

#include "model/text_case.h"
#include "tests/model/date_settings.h"

#include <gtest/gtest.h>

namespace {

// Takes the line by value because NextField shortens the string it is given. A delimiter at the
// very end leaves an empty line, so the loop stops there and adds no empty last field.
std::vector<std::string> AllFields(std::string line, char delimiter, char quote, TextCase textCase = TextCase::AsIs)
{
    std::vector<std::string> fields;
    // The body runs before the test, so an empty line still gives one empty field, as the "empty
    // line" row expects.
    do {
        // A leftover "stale" in the results would show that NextField left the field alone instead
        // of emptying it.
        std::string field = "stale";
        NextField(line, delimiter, quote, field, textCase);
        fields.push_back(field);
    } while (!line.empty());
    return fields;
}

using Fields = std::vector<std::string>;

} // namespace

TEST(NextField, CutsFieldsOffTheLine)
{
    struct Case {
        const char* name;
        const char* line;
        char delimiter;
        char quote;
        Fields fields;
    };
    // Quotes count differently inside and outside a quoted field: inside, four in a row become
    // two, while outside, a run of four becomes one.
    const Case cases[] = {
        {"quoted field holding the delimiter", "ab,'c, d',e", ',', '\'', {"ab", "c, d", "e"}},
        {"doubled quotes become one", "'O''Brien',x''y", ',', '\'', {"O'Brien", "x'y"}},
        {"a run of unquoted quotes becomes one", "a''''b", ',', '\'', {"a'b"}},
        {"quoted quotes beside the delimiter",
         R"("HRH, ""THEODORE"", INFINITE REGNANT",D,Sep 18 2014)",
         ',',
         '"',
         {R"(HRH, "THEODORE", INFINITE REGNANT)", "D", "Sep 18 2014"}},
        {"quoted doubled quotes stay two", R"("a """" b",c)", ',', '"', {R"(a "" b)", "c"}},
        {"quoted field of quotes only", R"("""""","")", ',', '"', {R"("")", ""}},
        {"quoted field ending in a quote", R"("say ""no"""|x)", '|', '"', {R"(say "no")", "x"}},
        {"lone quote inside a quoted field is text", "'it's',b", ',', '\'', {"it's", "b"}},
        {"blanks inside quotes are trimmed", R"("  a ","   ",b)", ',', '"', {"a", "", "b"}},
        {"quoted last field without its closing quote", "a,'bc", ',', '\'', {"a", "bc"}},
        {"quoted last field with its closing quote", "a,'bc'", ',', '\'', {"a", "bc"}},
        {"blanks are trimmed", "  a  |   |b", '|', '"', {"a", "", "b"}},
        {"empty line", "", '|', '"', {""}},
        {"stud-book line", "\"CH Rex, Jr.\"|D|*", '|', '"', {"CH Rex, Jr.", "D", "*"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AllFields(c.line, c.delimiter, c.quote), c.fields) << c.name;
}

TEST(NextField, ReadsLongFieldsWhole)
{
    // 300 characters are more than a one-byte length could count, so a cut at 255 would show.
    const std::string longField(300, 'x');
    EXPECT_EQ(AllFields(longField + "|y", '|', '"'), (Fields{longField, "y"}));
    // Here the delimiter stands after 300 quoted characters and must still be taken as text.
    EXPECT_EQ(AllFields("\"" + longField + "|z\"|y", '|', '"'), (Fields{longField + "|z", "y"}));
}

TEST(NextField, BringsFieldsIntoTheChosenCase)
{
    EXPECT_EQ(AllFields("john o'brien mcdonald ii|rex", '|', '"', TextCase::Proper),
              (Fields{"John O'Brien McDonald II", "Rex"}));
    EXPECT_EQ(AllFields("Rex|Max", '|', '"', TextCase::Upper), (Fields{"REX", "MAX"}));
}

TEST(TextCase, ChangesLetterCase)
{
    struct Case {
        const char* text;
        TextCase textCase;
        const char* expected;
    };
    // Proper case also makes one blank of several, and writes a word that reads as a Roman numeral
    // in capitals, which is why "mix" becomes "MIX". Bytes above ASCII such as \xE9 keep their
    // value in either direction.
    const Case cases[] = {
        {"john o'brien mcdonald ii", TextCase::Proper, "John O'Brien McDonald II"},
        {"MCDONALD'S ROSE-MARIE  OF  HIGH/LOW & co", TextCase::Proper, "McDonald's Rose-Marie Of High/Low & Co"},
        {"the mix", TextCase::Proper, "The MIX"},
        {"iv", TextCase::Proper, "IV"},
        {"ab", TextCase::Proper, "Ab"},
        {"a", TextCase::Proper, "A"},
        {"", TextCase::Proper, ""},
        {"Caf\xE9 Rex", TextCase::Upper, "CAF\xE9 REX"},
        {"Caf\xC9 Rex", TextCase::Lower, "caf\xC9 rex"},
        {"mIxEd", TextCase::AsIs, "mIxEd"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyTextCase(c.text, c.textCase), c.expected) << c.text;

    // The rest of the text is lowered, even after a full stop and a blank.
    EXPECT_EQ(CapitalizeFirst("CH. SMITH"), "Ch. smith");
    EXPECT_EQ(CapitalizeFirst(""), "");
}

TEST(ConvertDateField, RewritesDatesIntoTheProgramsMask)
{
    ScopedDateSettings settings(LocaleWith("dd.MM.yyyy", "d MMMM yyyy", '.'), 10);
    struct Case {
        const char* text;
        const char* inputMask;
        const char* outputMask;
        const char* expected;
    };
    // The slashes of the output mask come out as the locale's dots. Two-digit years land in 1990
    // and 2005, a yes becomes "1", and a text that is no date gives the mask with its digits
    // blanked. "3-15-90" fails because it has 7 characters against the 8 of its mask.
    const Case cases[] = {
        {"03-15-90", "mm-dd-yy", "DD/MM/YYYY", "15.03.1990"},
        {"03-15-05", "mm-dd-yy", "DD/MM/YYYY", "15.03.2005"},
        {"03-90", "mm-yy", "MM/YYYY", "03.1990"},
        {"1", "mm-dd-yy", "DD/MM/YYYY", "1"},
        {"Y", "mm-dd-yy", "DD/MM/YYYY", "1"},
        {"- Yes -", "mm-dd-yy", "DD/MM/YYYY", "1"},
        {"02-30-90", "mm-dd-yy", "DD/MM/YYYY", "  .  .    "}, // no such day
        {"3-15-90", "mm-dd-yy", "DD/MM/YYYY", "  .  .    "},  // wrong length
        {"", "mm-dd-yy", "MM/YYYY", "  .    "},
    };
    for (const Case& c : cases) {
        std::string result = "stale";
        ConvertDateField(c.text, c.inputMask, c.outputMask, result);
        EXPECT_EQ(result, c.expected) << '"' << c.text << '"';
    }
}
