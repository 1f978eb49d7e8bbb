// A list of texts kept in the order of CompareTextIgnoringCase, each text at
// most once with ASCII letter case ignored: an animal's aliases and a breed's
// default descriptions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The entry equal to `text` without regard to letter case, or the list's end.
std::vector<std::string>::const_iterator FindSortedText(const std::vector<std::string>& list, std::string_view text);
// Puts `text` in its place unless the list holds it; true when it was added.
bool AddSortedText(std::vector<std::string>& list, std::string_view text);
// True when the list held `text` and it was removed.
bool RemoveSortedText(std::vector<std::string>& list, std::string_view text);
