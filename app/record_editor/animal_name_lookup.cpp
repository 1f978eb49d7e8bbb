/*
 * Looks an animal up by a name that may carry titles, first without the titles and, if that fails,
 * without the foreign word too.
 */
#include "app/record_editor/animal_name_lookup.h"

#include "model/dog.h"
#include "model/title_stripping.h"

namespace {

constexpr std::size_t kTitledNameLength = 200;

} // namespace

AnimalNameLookup FindAnimalByTitledName(TDog& dog, std::string_view titledName)
{
    AnimalNameLookup lookup;
    std::string titles;
    std::string foreignWord;
    StripTitles(titledName.substr(0, kTitledNameLength), false, titles, lookup.plainName, foreignWord);
    lookup.found = dog.RecallData(lookup.plainName);
    if (lookup.found || foreignWord.empty())
        return lookup;
    const std::size_t at = lookup.plainName.find(' ' + foreignWord);
    if (at == std::string::npos)
        return lookup;
    // The space goes with the word: from "Rex CAN" and "CAN", 4 characters are erased and "Rex" is
    // left.
    lookup.plainName.erase(at, foreignWord.size() + 1);
    lookup.found = dog.RecallData(lookup.plainName);
    return lookup;
}
