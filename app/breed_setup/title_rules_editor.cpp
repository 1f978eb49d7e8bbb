/*
 * Keeps the titles, phantom titles and rules as its own copies, so a draft changes only through
 * StoreInto. SetChecked marks rows, and Selection derives the conditions from those marks each
 * time; the preview, the test for an open result and AddRule all build on it, so there is no
 * second record to keep in step. AddRule turns the selection into a rule, adds a phantom title if
 * needed and then clears the marks.
 */
#include "app/breed_setup/title_rules_editor.h"

#include "app/breed_setup/comma_column.h"
#include "model/comma_text.h"
#include "model/rule_text.h"
#include "model/text_basics.h"
#include "model/title_place.h"

#include <algorithm>

namespace {

constexpr size_t kResultOpenCount = 2;

size_t BoxIndex(RuleBox box)
{
    // The enumerator's value is the index into boxes_, so the enumerators must stay consecutive
    // from zero.
    return static_cast<size_t>(box);
}

std::string Trimmed(std::string_view text)
{
    return std::string(TrimText(text));
}

} // namespace

TitleRulesEditor::TitleRulesEditor(const BreedSettings& draft)
{
    for (int title = 1; title <= kBreedTitles; ++title) {
        const int place = draft.GetTitlePlace(title);
        // A title placed "Never" gets no row and so cannot be checked as a condition.
        if (place == PlaceNever)
            continue;
        // Any place other than Before and Under lands in the After box, while the row keeps its
        // own place word.
        const RuleBox box = place == PlaceBefore  ? RuleBox::Before
                            : place == PlaceUnder ? RuleBox::Under
                                                  : RuleBox::After;
        RowsOf(box).push_back({draft.GetTitleAbbr(title), draft.GetTitleName(title), TitlePlaceWords[place]});
    }
    // The three phantom lists are parallel; a damaged file may leave them of
    // different lengths, and the abbreviations count.
    const std::vector<std::string> names = ParseCommaText(draft.GetPhantomTitleText());
    const std::vector<std::string> places = ParseCommaText(draft.GetPhantomPlaceText());
    const std::vector<std::string> abbrs = ParseCommaText(draft.GetPhantomAbbrText());
    for (size_t i = 0; i < abbrs.size(); ++i) {
        // Missing names and places become empty texts: two abbreviations with one name give a
        // second row without a name. Surplus names and places are dropped.
        RowsOf(RuleBox::Phantom)
            .push_back(
                {abbrs[i], i < names.size() ? names[i] : std::string(), i < places.size() ? places[i] : std::string()});
    }
    rules_ = ParseCommaText(draft.GetTitleDisplayRulesText());
}

const std::vector<RuleBoxRow>& TitleRulesEditor::Rows(RuleBox box) const
{
    return boxes_[BoxIndex(box)];
}

std::vector<RuleBoxRow>& TitleRulesEditor::RowsOf(RuleBox box)
{
    return boxes_[BoxIndex(box)];
}

void TitleRulesEditor::SetChecked(RuleBox box, size_t row, bool checked)
{
    std::vector<RuleBoxRow>& rows = RowsOf(box);
    if (row < rows.size() && !rows[row].abbr.empty())
        rows[row].checked = checked;
}

std::vector<std::string> TitleRulesEditor::Selection() const
{
    std::vector<std::string> selection;
    // The boxes are read in their fixed order, not in the order of clicking, so the same checks
    // give the same rule text and AddRule can recognise a repeat.
    for (const std::vector<RuleBoxRow>& rows : boxes_) {
        for (const RuleBoxRow& row : rows) {
            if (row.checked)
                selection.push_back(row.abbr);
        }
    }
    return selection;
}

bool TitleRulesEditor::ResultOpen() const
{
    return Selection().size() >= kResultOpenCount;
}

std::string TitleRulesEditor::CurrentRule(std::string_view displayAbbr) const
{
    std::string rule = CommaText(Selection());
    const std::string abbr = Trimmed(displayAbbr);
    if (!abbr.empty() && ResultOpen())
        rule += " display as " + abbr;
    return rule;
}

bool TitleRulesEditor::CanAddRule(const RuleResultFields& result) const
{
    // Spaces alone do not count as an abbreviation or a name, since both are trimmed before the
    // test.
    return ResultOpen() && !TrimText(result.abbr).empty() && !TrimText(result.name).empty() &&
           result.place != TitlePlaceWords[PlaceNever];
}

const RuleBoxRow* TitleRulesEditor::FindRow(RuleBox box, std::string_view abbr) const
{
    const std::vector<RuleBoxRow>& rows = Rows(box);
    const auto found = std::find_if(
        rows.begin(), rows.end(), [&](const RuleBoxRow& row) { return !row.abbr.empty() && SameText(row.abbr, abbr); });
    // The pointer leads into the box's own vector, so it must not be kept across a push_back to
    // that box.
    return found == rows.end() ? nullptr : &*found;
}

std::optional<DisplayFill> TitleRulesEditor::DisplayFor(std::string_view abbr) const
{
    const std::string_view wanted = TrimText(abbr);
    if (wanted.empty())
        return DisplayFill{std::string(), TitlePlaceWords[PlaceNever]};
    // The phantom box is searched last, so a title wins over a phantom title with the same
    // abbreviation.
    for (const RuleBox box : kRuleBoxes) {
        if (const RuleBoxRow* row = FindRow(box, wanted))
            return DisplayFill{row->name, row->place};
    }
    return std::nullopt;
}

bool TitleRulesEditor::AddRule(const RuleResultFields& result)
{
    if (!CanAddRule(result))
        return false;
    const std::string abbr = Trimmed(result.abbr);
    // With CH and GCH checked and GCHX as the result, this is "CH,GCH", the separator and "GCHX".
    // It has to be built before the checks are cleared below.
    const std::string rule = CommaText(Selection()) + std::string(kRuleSeparator) + abbr;
    // A rule that differs only in letter case counts as held and is not added again; the rest of
    // the method still runs and the result is true.
    if (std::none_of(rules_.begin(), rules_.end(), [&](const std::string& held) { return SameText(held, rule); })) {
        rules_.push_back(rule);
    }
    // When the abbreviation already has a row, that row keeps its name and place, and the ones in
    // `result` are not stored.
    const bool known =
        std::any_of(kRuleBoxes.begin(), kRuleBoxes.end(), [&](RuleBox box) { return FindRow(box, abbr) != nullptr; });
    if (!known)
        RowsOf(RuleBox::Phantom).push_back({abbr, Trimmed(result.name), result.place});
    for (std::vector<RuleBoxRow>& rows : boxes_) {
        for (RuleBoxRow& row : rows)
            row.checked = false;
    }
    return true;
}

void TitleRulesEditor::DeleteRule(size_t index)
{
    // An index past the end is ignored. Later rules move down by one, so a caller must fetch the
    // list again before using another index.
    if (index < rules_.size())
        rules_.erase(rules_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool TitleRulesEditor::StoreInto(BreedSettings& draft) const
{
    const std::vector<RuleBoxRow>& phantoms = Rows(RuleBox::Phantom);
    const std::string rules = CommaText(rules_);
    const std::string names = CommaColumn(phantoms, &RuleBoxRow::name);
    const std::string abbrs = CommaColumn(phantoms, &RuleBoxRow::abbr);
    const std::string places = CommaColumn(phantoms, &RuleBoxRow::place);
    // The old texts have to be compared before the setters replace them. The four lists are
    // compared as text, so a change in the order of items counts too.
    const bool changed = rules != draft.GetTitleDisplayRulesText() || names != draft.GetPhantomTitleText() ||
                         abbrs != draft.GetPhantomAbbrText() || places != draft.GetPhantomPlaceText();
    draft.SetTitleDisplayRulesText(rules);
    draft.SetPhantomTitleText(names);
    draft.SetPhantomAbbrText(abbrs);
    draft.SetPhantomPlaceText(places);
    return changed;
}
