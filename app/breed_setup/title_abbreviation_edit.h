// The end of an edit of a title's abbreviation in the breed definition, on a
// set-up draft: the checks that keep abbreviations unique and the title
// display rules in step with them. Abbreviations are compared without regard
// to letter case, as rules, phantom titles and title stripping match them.
#pragma once

#include "model/breed_settings.h"

#include <cstdint>
#include <functional>
#include <string_view>

enum class AbbreviationQuestion {
    Duplicate,         // another title has the abbreviation: the edit is refused
    EraseRule,         // erasing the abbreviation deletes the rule: go on?
    ForeignLinkErased, // the linked foreign title loses its abbreviation: the edit goes on
};

// `rule` is the rule the question is about (EraseRule only). True: go on.
using AbbreviationAsker = std::function<bool(AbbreviationQuestion question, std::string_view rule)>;

// Stores `text` as the abbreviation of `title` unless the edit is refused.
// A new abbreviation replaces the old one where it is a whole item of a
// rule's condition list; erasing it deletes those rules, each after a
// question, from the last rule to the first, and a No abandons the edit
// (rules already deleted stay deleted). `foreignLink` is the title number in
// the foreign-title link field (0 for none). True when stored.
bool EditTitleAbbr(BreedSettings& draft, int title, std::string_view text, int32_t foreignLink,
                   const AbbreviationAsker& ask);

// A foreign-title link names no title, or one that has an abbreviation.
bool ForeignLinkInUse(const BreedSettings& draft, int32_t foreignLink);
