// What the title display rules dialog works on, without its window: the
// titles shown before, after and under the name and the phantom titles, each
// row with its check; the rules; and the rule built from the checked rows.
// It is filled from a set-up draft and stores the rules and phantom titles
// back into it. Abbreviations are looked up without regard to letter case.
#pragma once

#include "model/breed_settings.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The four check lists, in the order a selection is read.
enum class RuleBox { Before, After, Under, Phantom };
inline constexpr std::array<RuleBox, 4> kRuleBoxes{RuleBox::Before, RuleBox::After, RuleBox::Under, RuleBox::Phantom};

struct RuleBoxRow {
    std::string abbr;
    std::string name;
    std::string place; // the place word ("After", …)
    bool checked = false;
};

// The result of the rule being built: "Display As", "Full Title Name" and
// "Display Position".
struct RuleResultFields {
    std::string abbr;
    std::string name;
    std::string place;
};

// What leaving "Display As" fills in.
struct DisplayFill {
    std::string name;
    std::string place;
    bool operator==(const DisplayFill&) const = default;
};

class TitleRulesEditor {
public:
    explicit TitleRulesEditor(const BreedSettings& draft);

    const std::vector<RuleBoxRow>& Rows(RuleBox box) const;
    // A row without abbreviation takes no check: it could only make a rule
    // with an empty condition.
    void SetChecked(RuleBox box, size_t row, bool checked);

    // The checked abbreviations: the Before, After and Under titles, then the
    // phantom titles, each in list order.
    std::vector<std::string> Selection() const;
    // Two or more rows checked: the result fields are open.
    bool ResultOpen() const;
    // "CH,GCH", and " display as GCHX" once the result is open and has an
    // abbreviation.
    std::string CurrentRule(std::string_view displayAbbr) const;
    // The result is open and complete, and its place is not "Never".
    bool CanAddRule(const RuleResultFields& result) const;
    // A title's or phantom title's name and place for its abbreviation; an
    // empty name and "Never" for an empty one; nothing for a new abbreviation.
    std::optional<DisplayFill> DisplayFor(std::string_view abbr) const;

    // When the rule can be added: the rule of the selection joins the rules
    // unless they hold it already, a new result abbreviation becomes a phantom
    // title, and every row is unchecked. False when nothing was done.
    bool AddRule(const RuleResultFields& result);
    const std::vector<std::string>& Rules() const { return rules_; }
    // The phantom title the rule produced stays.
    void DeleteRule(size_t index);

    // Stores the rules and the three phantom lists into `draft`; true when
    // any of them differs from what it held.
    bool StoreInto(BreedSettings& draft) const;

private:
    std::vector<RuleBoxRow>& RowsOf(RuleBox box);
    const RuleBoxRow* FindRow(RuleBox box, std::string_view abbr) const;

    std::array<std::vector<RuleBoxRow>, kRuleBoxes.size()> boxes_;
    std::vector<std::string> rules_;
};
