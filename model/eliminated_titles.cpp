/*
 * Finds the titles that lost their abbreviation between two states of the breed settings, and
 * blanks their dates in the animals. EliminatedTitles compares a snapshot from TitleAbbreviations,
 * which must be taken before the settings change, with the settings as they are now. Its result
 * goes to ClearTitleDates, which walks the animals and stores those it changed.
 */
#include "model/eliminated_titles.h"

#include "model/animal_walk.h"
#include "model/dog.h"

std::vector<std::string> TitleAbbreviations(const BreedSettings& settings)
{
    std::vector<std::string> abbrs;
    abbrs.reserve(kBreedTitles);
    for (int title = 1; title <= kBreedTitles; ++title)
        abbrs.push_back(settings.GetTitleAbbr(title));
    return abbrs;
}

std::vector<int> EliminatedTitles(const std::vector<std::string>& opening, const BreedSettings& now,
                                  int32_t numberOfNames)
{
    std::vector<int> titles;
    if (numberOfNames <= 0)
        return titles;
    // A snapshot shorter than kBreedTitles ends the comparison early: with 10 entries, only titles
    // 1 to 10 are looked at. Titles count from 1 and entries from 0.
    for (int title = 1; title <= kBreedTitles && static_cast<size_t>(title) <= opening.size(); ++title) {
        if (!opening[static_cast<size_t>(title - 1)].empty() && now.GetTitleAbbr(title).empty())
            titles.push_back(title);
    }
    return titles;
}

void ClearTitleDates(Breed_File& file, const std::vector<int>& titles,
                     const std::function<void(int32_t identifier)>& progress)
{
    TDog dog(file);
    WalkAnimals(
        dog, {.lock = WalkLock::WriteStretches},
        [&](TDog& animal) {
            bool held = false;
            for (const int title : titles) {
                if (animal.GetTitleDate(title) == kPubDateNone)
                    continue;
                animal.SetTitleDate(title, kPubDateNone);
                held = true;
            }
            // An animal without these titles is left as it was, revision date included.
            if (held)
                animal.StoreData();
            return true;
        },
        [&](int32_t identifier) {
            progress(identifier);
            return true;
        });
}
