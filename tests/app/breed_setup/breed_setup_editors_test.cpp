/*
 * Runs the title-rules editor and the descriptions editor without any dialog, on the small breed
 * of the fixture or on a short description text. The title tests tick rows, read back the rule
 * text, the lists and the selection, and add or delete rules. Changes reach a draft through
 * StoreInto, whose result tells whether the draft was changed. Rows are addressed by box and
 * position, so the expected values depend on the order of the titles in SmallBreedSetup.
 */
#include "app/breed_setup/breed_setup_draft.h"
#include "app/breed_setup/descriptions_editor.h"
#include "app/breed_setup/title_rules_editor.h"
#include "tests/model/breed_setup_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A row to tick, given by its box and its position from 0 within that box, which is not the number
// of the title.
struct Check {
    RuleBox box;
    size_t row;
};

// The positions match the lists the first test expects: After holds CH, GCH, CD, so kCD is row 2.
// A title added to the fixture ahead of these shifts them.
constexpr Check kCH{RuleBox::After, 0};
constexpr Check kGCH{RuleBox::After, 1};
constexpr Check kCD{RuleBox::After, 2};
constexpr Check kBIS{RuleBox::Before, 0};
constexpr Check kDC{RuleBox::Phantom, 0};

// Ticks the rows in the order given, so a case can tick GCH before CH and show that the rule text
// does not follow the order of ticking.
TitleRulesEditor EditorWith(const BreedSettings& draft, const std::vector<Check>& checks)
{
    TitleRulesEditor editor(draft);
    for (const Check& check : checks)
        editor.SetChecked(check.box, check.row, true);
    return editor;
}

// A complete result whose abbreviation is no title and no phantom title of the fixture, so adding
// a rule with it has to create a phantom title.
const RuleResultFields kGCHX{"GCHX", "Grand Champion Extraordinary", "Before"};

TEST(TitleRulesEditor, ListsTitlesByPlaceAndPhantomTitles)
{
    const TitleRulesEditor editor(SmallBreedSetup());
    const auto abbrs = [&](RuleBox box) {
        std::vector<std::string> list;
        for (const RuleBoxRow& row : editor.Rows(box))
            list.push_back(row.abbr);
        return list;
    };
    EXPECT_EQ(abbrs(RuleBox::Before), std::vector<std::string>({"BIS"}));
    EXPECT_EQ(abbrs(RuleBox::After), std::vector<std::string>({"CH", "GCH", "CD"}));
    EXPECT_TRUE(abbrs(RuleBox::Under).empty());
    EXPECT_EQ(abbrs(RuleBox::Phantom), std::vector<std::string>({"DC"}));
    EXPECT_EQ(editor.Rows(RuleBox::Phantom)[0].name, "Dual Champion");
    EXPECT_EQ(editor.Rules(), std::vector<std::string>({"CH,CD -->> DC"}));
}

TEST(TitleRulesEditor, TheRuleTakesTwoCheckedRowsAndACompleteResult)
{
    struct Case {
        const char* name;
        std::vector<Check> checks;
        RuleResultFields result;
        std::string currentRule;
        bool open;
        bool canAdd;
    };
    const BreedSettings draft = SmallBreedSetup();
    // Rule text follows the lists, not the ticks: GCH ticked before CH still gives "CH,GCH", and
    // BIS from the Before box precedes both CH and the phantom title DC. With a single title the
    // typed abbreviation is left out, so the text is "CH" alone.
    for (const Case& c : {
             Case{"one title", {kCH}, kGCHX, "CH", false, false},
             Case{"CH and GCH", {kGCH, kCH}, kGCHX, "CH,GCH display as GCHX", true, true},
             Case{"before titles come first", {kCH, kBIS}, kGCHX, "BIS,CH display as GCHX", true, true},
             Case{"a phantom title counts", {kDC, kBIS}, kGCHX, "BIS,DC display as GCHX", true, true},
             Case{"no abbreviation", {kCH, kGCH}, {"", "Grand", "After"}, "CH,GCH", true, false},
             Case{"no name", {kCH, kGCH}, {"GCHX", " ", "After"}, "CH,GCH display as GCHX", true, false},
             Case{"shown never", {kCH, kGCH}, {"GCHX", "Grand", "Never"}, "CH,GCH display as GCHX", true, false},
         }) {
        const TitleRulesEditor editor = EditorWith(draft, c.checks);
        EXPECT_EQ(editor.CurrentRule(c.result.abbr), c.currentRule) << c.name;
        // Two ticked rows are enough to open the result, while adding also needs an abbreviation,
        // a name that is not blank and a place other than Never. Each of the last three cases
        // lacks just one of these.
        EXPECT_EQ(editor.ResultOpen(), c.open) << c.name;
        EXPECT_EQ(editor.CanAddRule(c.result), c.canAdd) << c.name;
    }
}

TEST(TitleRulesEditor, ARuleIsAddedOnceAndANewResultBecomesOnePhantomTitle)
{
    TitleRulesEditor editor = EditorWith(SmallBreedSetup(), {kCH, kGCH});
    ASSERT_TRUE(editor.AddRule(kGCHX));
    EXPECT_TRUE(editor.Selection().empty());
    // AddRule has cleared the ticks, so the same pair must be ticked again before the second
    // attempt.
    editor.SetChecked(kCH.box, kCH.row, true);
    editor.SetChecked(kGCH.box, kGCH.row, true);
    // Succeeds although nothing new is stored: "gchx" equals GCHX when case is ignored, so the
    // rule list keeps one such rule, and the phantom title keeps its first name and place instead
    // of "Other name" and "After".
    ASSERT_TRUE(editor.AddRule({"gchx", "Other name", "After"}));

    EXPECT_EQ(editor.Rules(), std::vector<std::string>({"CH,CD -->> DC", "CH,GCH -->> GCHX"}));
    const std::vector<RuleBoxRow>& phantoms = editor.Rows(RuleBox::Phantom);
    ASSERT_EQ(phantoms.size(), 2u);
    EXPECT_EQ(phantoms[1].abbr, "GCHX");
    EXPECT_EQ(phantoms[1].name, "Grand Champion Extraordinary");
    EXPECT_EQ(phantoms[1].place, "Before");
}

TEST(TitleRulesEditor, AResultThatIsATitleOrAPhantomTitleMakesNoPhantomTitle)
{
    // Two titles and one phantom title, partly in another case: each is recognised, so the phantom
    // list stays at the one entry DC.
    for (const char* result : {"gch", "BIS", "dc"}) {
        TitleRulesEditor editor = EditorWith(SmallBreedSetup(), {kGCH, kCD});
        ASSERT_TRUE(editor.AddRule({result, "Known", "After"})) << result;
        EXPECT_EQ(editor.Rows(RuleBox::Phantom).size(), 1u) << result;
        // The rule keeps the result as it was typed, for example "GCH,CD -->> gch".
        EXPECT_EQ(editor.Rules().back(), std::string("GCH,CD -->> ") + result) << result;
    }
}

TEST(TitleRulesEditor, DeletingARuleKeepsItsPhantomTitleInTheListAndTheDraft)
{
    BreedSetupDraft draft(SmallBreedSetup());
    TitleRulesEditor editor = EditorWith(draft, {kCH, kGCH});
    ASSERT_TRUE(editor.AddRule(kGCHX));
    // Rule 0 is the fixture's own "CH,CD -->> DC", so index 1 is the rule just added.
    editor.DeleteRule(1);
    EXPECT_EQ(editor.Rows(RuleBox::Phantom).back().abbr, "GCHX");
    // The rules are back to what the draft holds, but the phantom title GCHX is new, and that
    // alone counts as a change.
    EXPECT_TRUE(editor.StoreInto(draft));
    // An entry with a comma or a space is stored in quotes, so the list can be split at its commas
    // again; plain entries such as DC stay bare.
    EXPECT_EQ(draft.GetTitleDisplayRulesText(), "\"CH,CD -->> DC\"");
    EXPECT_EQ(draft.GetPhantomAbbrText(), "DC,GCHX");
    EXPECT_EQ(draft.GetPhantomTitleText(), "\"Dual Champion\",\"Grand Champion Extraordinary\"");
    EXPECT_EQ(draft.GetPhantomPlaceText(), "Before,Before");
}

TEST(TitleRulesEditor, LeavingDisplayAsFillsInAKnownAbbreviation)
{
    struct Case {
        const char* abbr;
        std::optional<DisplayFill> fill;
    };
    const TitleRulesEditor editor(SmallBreedSetup());
    // The lookup ignores case and covers titles as well as phantom titles. An empty abbreviation
    // does give a fill, with no name and the place Never, whereas an unknown one gives none.
    for (const Case& c : {
             Case{"gch", DisplayFill{"Grand Champion", "After"}},
             Case{"bis", DisplayFill{"Best in Show", "Before"}},
             Case{"Dc", DisplayFill{"Dual Champion", "Before"}},
             Case{"", DisplayFill{"", "Never"}},
             Case{"NEW", std::nullopt},
         }) {
        EXPECT_EQ(editor.DisplayFor(c.abbr), c.fill) << c.abbr;
    }
}

TEST(TitleRulesEditor, StoringWithoutAChangeReportsNone)
{
    BreedSetupDraft draft(SmallBreedSetup());
    EXPECT_FALSE(TitleRulesEditor(draft).StoreInto(draft));
    EXPECT_EQ(draft.GetPhantomTitleText(), "\"Dual Champion\"");
}

TEST(TitleRulesEditor, ATitleWithoutAbbreviationTakesNoCheck)
{
    BreedSettings settings = SmallBreedSetup();
    SetTitle(settings, 5, "", "Unnamed", PlaceAfter);
    TitleRulesEditor editor(settings);
    ASSERT_EQ(editor.Rows(RuleBox::After).size(), 4u);
    // Row 3 is the title without abbreviation, listed after CH, GCH and CD. Its tick must be
    // ignored, since a rule names its titles by abbreviation.
    editor.SetChecked(RuleBox::After, 3, true);
    editor.SetChecked(kCH.box, kCH.row, true);
    EXPECT_EQ(editor.Selection(), std::vector<std::string>({"CH"}));
    // An empty abbreviation must not be matched with the unnamed title, which would give "Unnamed"
    // and "After".
    EXPECT_EQ(editor.DisplayFor(""), (std::optional<DisplayFill>{DisplayFill{"", "Never"}}));
}

TEST(DescriptionsEditor, AddsInOrderOnceIgnoringCaseDeletesAndReportsAChange)
{
    BreedSetupDraft draft(BreedSettings{});
    draft.SetDescriptionText("Brindle,Yellow");
    DescriptionsEditor editor(draft);
    // A duplicate in another case and a blank text are both refused, so the store that follows has
    // no change to report.
    EXPECT_FALSE(editor.Add("brindle"));
    EXPECT_FALSE(editor.Add("   "));
    EXPECT_FALSE(editor.StoreInto(draft));

    EXPECT_TRUE(editor.Add(" black and tan "));
    EXPECT_TRUE(editor.Delete("YELLOW"));
    EXPECT_FALSE(editor.Delete("Liver"));
    // The new entry is trimmed and sorted without regard to case: in plain byte order "Brindle"
    // would come before "black and tan".
    EXPECT_EQ(editor.Items(), std::vector<std::string>({"black and tan", "Brindle"}));
    EXPECT_TRUE(editor.StoreInto(draft));
    EXPECT_EQ(draft.GetDescriptionText(), "\"black and tan\",Brindle");
}

} // namespace
