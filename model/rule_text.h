// The two parts of a title display rule, "CH,FC -->> DC": the condition
// abbreviations before the separator and the result abbreviation after it.
#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view kRuleSeparator = " -->> ";

// The part before the first separator; empty when there is none.
std::string RuleText(std::string_view rule);
// The part after the first separator; without one, the rule less its first
// five characters.
std::string RuleResult(std::string_view rule);
