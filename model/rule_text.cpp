/*
 * Splits a title rule in two at the first kRuleSeparator.
 */
#include "model/rule_text.h"

#include <algorithm>

std::string RuleText(std::string_view rule)
{
    const size_t at = rule.find(kRuleSeparator);
    return at == std::string_view::npos ? std::string() : std::string(rule.substr(0, at));
}

std::string RuleResult(std::string_view rule)
{
    const size_t at = rule.find(kRuleSeparator);
    // substr throws when it starts beyond the end, so a shorter rule is cut at its length and
    // gives an empty result.
    const size_t cut = at == std::string_view::npos ? std::min<size_t>(5, rule.size()) : at + kRuleSeparator.size();
    return std::string(rule.substr(cut));
}
