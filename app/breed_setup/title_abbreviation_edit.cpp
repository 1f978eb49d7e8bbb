/*
 * Changes one title's abbreviation in a draft and carries the change into the display rules.
 * EditTitleAbbr refuses a duplicate, then has FollowInRules rename or delete the affected rules,
 * and stores the abbreviation last, so a refusal leaves the title itself as it was. The asker's
 * answer counts only for EraseRule; the other two questions are notices.
 */
#include "app/breed_setup/title_abbreviation_edit.h"

#include "model/comma_text.h"
#include "model/rule_text.h"
#include "model/text_basics.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool IsAbbrOfAnotherTitle(const BreedSettings& draft, int title, std::string_view abbr)
{
    for (int other = 1; other <= kBreedTitles; ++other) {
        // The title itself is skipped, so changing only the letter case, CH to Ch, is not a
        // duplicate.
        if (other != title && SameText(draft.GetTitleAbbr(other), abbr))
            return true;
    }
    return false;
}

// Walks the rules whose condition list holds `oldAbbr` from the last to the
// first: renames it to `newAbbr`, or, when that is empty, deletes the rule
// once asked. False when a question was answered No.
bool FollowInRules(BreedSettings& draft, std::string_view oldAbbr, std::string_view newAbbr,
                   const AbbreviationAsker& ask)
{
    // Counting down keeps the remaining indexes valid when a rule is deleted, since only the rules
    // after it move.
    for (int32_t index = draft.GetTitleDisplayRulesCount() - 1; index >= 0; --index) {
        const std::string rule = draft.GetTitleDisplayRule(index);
        std::vector<std::string> conditions = ParseCommaText(RuleText(rule));
        const auto isOld = [&](const std::string& condition) { return SameText(condition, oldAbbr); };
        if (std::none_of(conditions.begin(), conditions.end(), isOld))
            continue;
        if (newAbbr.empty()) {
            if (!ask(AbbreviationQuestion::EraseRule, rule))
                return false;
            draft.DeleteTitleDisplayRule(index);
            continue;
        }
        std::replace_if(conditions.begin(), conditions.end(), isOld, std::string(newAbbr));
        // Only the conditions are rewritten: renaming CH to CHX turns CH,GCH into CHX,GCH, while
        // the rule's result is carried over unchanged.
        draft.SetTitleDisplayRule(index, CommaText(conditions) + std::string(kRuleSeparator) + RuleResult(rule));
    }
    return true;
}

} // namespace

bool EditTitleAbbr(BreedSettings& draft, int title, std::string_view text, int32_t foreignLink,
                   const AbbreviationAsker& ask)
{
    // Compared as the setter stores it.
    const std::string abbr(TrimText(text).substr(0, kTitleAbbrLength));
    const std::string old = draft.GetTitleAbbr(title);
    if (abbr == old)
        return true;
    if (!abbr.empty() && IsAbbrOfAnotherTitle(draft, title, abbr)) {
        ask(AbbreviationQuestion::Duplicate, {});
        return false;
    }
    if (!old.empty() && !FollowInRules(draft, old, abbr, ask))
        return false;
    if (abbr.empty() && title == foreignLink)
        ask(AbbreviationQuestion::ForeignLinkErased, {});
    draft.SetUserTitleAbbr(title, abbr);
    return true;
}

bool ForeignLinkInUse(const BreedSettings& draft, int32_t foreignLink)
{
    // Zero means no link and passes; a negative number or one above kBreedTitles fails. Testing
    // the range first keeps GetTitleAbbr to existing title numbers.
    if (foreignLink < 1 || foreignLink > kBreedTitles)
        return foreignLink == 0;
    return !draft.GetTitleAbbr(foreignLink).empty();
}
