/*
 * Checks how editing one title's abbreviation carries over into the display rules that mention it,
 * and how the title and clearance lists come out as text lines. The table test builds a draft with
 * its own rules, runs one edit on it, and has a callback record every question and return scripted
 * answers. The result, the stored abbreviation, the rules left over and the questions are then
 * compared in order. The list tests compare whole lines, so padding and blank lines count.
 */
#include "app/breed_setup/breed_field_lists.h"
#include "app/breed_setup/title_abbreviation_edit.h"
#include "tests/model/breed_setup_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One question put to the callback, with the rule text it concerned. The defaulted comparison lets
// a whole vector of these be checked at once, order included.
struct Asked {
    AbbreviationQuestion question;
    std::string rule;
    bool operator==(const Asked&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages; the question
// appears as its number.
void PrintTo(const Asked& asked, std::ostream* out)
{
    *out << static_cast<int>(asked.question) << " \"" << asked.rule << '"';
}

std::vector<std::string> Rules(const BreedSettings& settings)
{
    std::vector<std::string> rules;
    for (int32_t i = 0; i < settings.GetTitleDisplayRulesCount(); ++i)
        rules.push_back(settings.GetTitleDisplayRule(i));
    return rules;
}

// Titles 1 CH, 2 GCH, 3 CD, 4 BIS, and the rules given.
BreedSettings WithRules(const std::vector<std::string>& rules)
{
    BreedSettings settings = SmallBreedSetup();
    // The fixture's own rules go first, so that the draft holds just the given ones and their
    // indexes match the table.
    settings.SetTitleDisplayRulesText("");
    for (const std::string& rule : rules)
        settings.AddTitleDisplayRule(rule);
    return settings;
}

TEST(TitleAbbreviationEdit, ChecksRenamesAndErasesAsTheRulesRequire)
{
    // The lower-case "ch" shows that matching ignores case, and GCH that only whole items match:
    // renaming CH to CX leaves GCH alone. The last rule has CH as its result, which the renaming
    // also leaves as it is.
    const std::vector<std::string> kRules{"CH,GCH -->> GCHX", "GCH -->> GCHX", "ch,CD -->> DC", "GCH,CD -->> CH"};
    constexpr auto kErase = AbbreviationQuestion::EraseRule;
    struct Case {
        const char* name;
        std::vector<std::string> rules;
        int title;
        std::string text;
        int32_t foreignLink;
        std::vector<bool> answers; // to the questions that go on or not, in order
        bool stored;
        std::string abbr; // title's abbreviation afterwards
        std::vector<std::string> rulesAfter;
        std::vector<Asked> asked;
    };
    // In the abandoned erase, the questions run from the last rule back: Yes deletes "CD,CH -->>
    // DC", then No at "CH,GCH -->> GCHX" ends the edit. The title keeps CH, but the deleted rule
    // does not come back. "GCH -->> X" raises no question, as CH is not in its condition.
    const std::vector<Case> cases{
        {"renaming rewrites whole condition items in place, whatever their case",
         kRules,
         1,
         "CX",
         0,
         {},
         true,
         "CX",
         {"CX,GCH -->> GCHX", "GCH -->> GCHX", "CX,CD -->> DC", "GCH,CD -->> CH"},
         {}},
        {"erasing asks from the last rule, and No abandons the edit after the first deletion",
         {"CH,GCH -->> GCHX", "GCH -->> X", "CD,CH -->> DC"},
         1,
         "",
         0,
         {true, false},
         false,
         "CH",
         {"CH,GCH -->> GCHX", "GCH -->> X"},
         {{kErase, "CD,CH -->> DC"}, {kErase, "CH,GCH -->> GCHX"}}},
        {"erasing with Yes to every rule stores the empty abbreviation",
         {"CH,GCH -->> GCHX", "GCH -->> X", "CD,CH -->> DC"},
         1,
         "",
         0,
         {true, true},
         true,
         "",
         {"GCH -->> X"},
         {{kErase, "CD,CH -->> DC"}, {kErase, "CH,GCH -->> GCHX"}}},
        {"an abbreviation another title has in other letters is refused",
         kRules,
         5,
         "ch",
         0,
         {},
         false,
         "",
         kRules,
         {{AbbreviationQuestion::Duplicate, ""}}},
        {"the title's own abbreviation in other letters is stored and renamed in the rules",
         {"CH,GCH -->> GCHX"},
         1,
         "ch",
         0,
         {},
         true,
         "ch",
         {"ch,GCH -->> GCHX"},
         {}},
        {"erasing the linked foreign title warns and stores",
         {},
         1,
         "",
         1,
         {},
         true,
         "",
         {},
         {{AbbreviationQuestion::ForeignLinkErased, ""}}},
        {"erasing a title that is not the link does not warn", {}, 2, "", 1, {}, true, "", {}, {}},
        {"an unused title takes a new abbreviation, trimmed", kRules, 10, " NA ", 0, {}, true, "NA", kRules, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BreedSettings draft = WithRules(c.rules);
        std::vector<Asked> asked;
        size_t answered = 0;
        const bool stored = EditTitleAbbr(draft, c.title, c.text, c.foreignLink,
                                          [&](AbbreviationQuestion question, std::string_view rule) {
                                              asked.push_back({question, std::string(rule)});
                                              // Only EraseRule uses up an answer, and at() throws
                                              // if more are asked than the case supplies. The
                                              // other questions get false, which does not stop the
                                              // edit in the ForeignLinkErased case: the empty
                                              // abbreviation is still stored.
                                              return question == kErase ? c.answers.at(answered++) : false;
                                          });
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(draft.GetTitleAbbr(c.title), c.abbr);
        EXPECT_EQ(Rules(draft), c.rulesAfter);
        EXPECT_EQ(asked, c.asked);
    }
}

TEST(TitleAbbreviationEdit, AStoredPairThatDiffersInCaseStillTakesItsOwnTextAgain)
{
    BreedSettings draft = SmallBreedSetup();
    // Set directly on the draft, because EditTitleAbbr would refuse "ch" beside title 1's CH as a
    // duplicate. Entering each title's unchanged text must then raise no question.
    draft.SetUserTitleAbbr(5, "ch");
    int questions = 0;
    const auto count = [&](AbbreviationQuestion, std::string_view) { return ++questions, false; };
    EXPECT_TRUE(EditTitleAbbr(draft, 1, "CH", 0, count));
    EXPECT_TRUE(EditTitleAbbr(draft, 5, "ch", 0, count));
    EXPECT_EQ(questions, 0);
}

TEST(TitleAbbreviationEdit, AForeignLinkIsInUseWhenItIsNoneOrItsTitleHasAnAbbreviation)
{
    const BreedSettings draft = SmallBreedSetup();
    EXPECT_TRUE(ForeignLinkInUse(draft, 0));
    EXPECT_TRUE(ForeignLinkInUse(draft, 1));
    EXPECT_FALSE(ForeignLinkInUse(draft, 10));
}

TEST(BreedFieldLists, AreWrittenColumnByColumn)
{
    BreedSettings settings = SmallBreedSetup();
    settings.SetUserTitleName(2, "");
    settings.SetMedHeading(1, "Hips");
    // Headings 2 and 3 are not set here, and the expected list has Eyes straight after Hips,
    // without blank lines for the gap.
    settings.SetMedHeading(4, "Eyes");
    // The place is padded to 8 characters and the abbreviation to 10. GCH, whose name was emptied,
    // keeps its line and its trailing blanks.
    EXPECT_EQ(TitleListLines(settings), std::vector<std::string>({
                                            "Labrador Retriever  Title Fields",
                                            "",
                                            "After   CH        Champion",
                                            "After   GCH       ",
                                            "After   CD        Companion Dog",
                                            "Before  BIS       Best in Show",
                                        }));
    EXPECT_EQ(ClearanceListLines(settings),
              std::vector<std::string>({"Labrador Retriever  Clearance Fields", "", "Hips", "Eyes"}));
}

} // namespace
