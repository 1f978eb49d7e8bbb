/*
 * Looks up, adds and removes texts in a sorted vector by binary search. All three start from
 * PlaceOf, so the list must already be in the order of CompareTextIgnoringCase.
 */
#include "model/sorted_text_list.h"

#include "model/text_basics.h"

#include <algorithm>

namespace {

std::vector<std::string>::const_iterator PlaceOf(const std::vector<std::string>& list, std::string_view text)
{
    return std::lower_bound(list.begin(), list.end(), text, [](const std::string& entry, std::string_view t) {
        return CompareTextIgnoringCase(entry, t) < 0;
    });
}

} // namespace

std::vector<std::string>::const_iterator FindSortedText(const std::vector<std::string>& list, std::string_view text)
{
    const auto at = PlaceOf(list, text);
    // The place found may hold a later text or be the end, so both are checked.
    return at != list.end() && SameText(*at, text) ? at : list.end();
}

bool AddSortedText(std::vector<std::string>& list, std::string_view text)
{
    const auto at = PlaceOf(list, text);
    if (at != list.end() && SameText(*at, text))
        return false;
    // Inserting here keeps the order: "bob" goes between "Ann" and "Cid". Adding "ANN" stops
    // above, and the spelling "Ann" stays.
    list.emplace(at, text);
    return true;
}

bool RemoveSortedText(std::vector<std::string>& list, std::string_view text)
{
    const auto at = FindSortedText(list, text);
    if (at == list.end())
        return false;
    list.erase(at);
    return true;
}
