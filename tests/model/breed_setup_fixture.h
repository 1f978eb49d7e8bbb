// Breed set-ups for the tests. The small one: the titles CH, GCH and CD
// shown after the name, BIS before it, the rest unused; one phantom title,
// the dual champion DC that the rule CH,CD -->> DC produces.
#pragma once

#include "model/breed_settings.h"

#include <string>
#include <vector>

inline void SetTitle(BreedSettings& settings, int title, const std::string& abbr, const std::string& name,
                     TitlePlace place)
{
    settings.SetUserTitleAbbr(title, abbr);
    settings.SetUserTitleName(title, name);
    settings.SetUserTitlePlace(title, place);
}

inline BreedSettings SmallBreedSetup()
{
    BreedSettings settings;
    settings.SetBreedFullName("Labrador Retriever");
    for (int title = 1; title <= kBreedTitles; ++title)
        SetTitle(settings, title, "", "Undefined", PlaceNever);
    SetTitle(settings, 1, "CH", "Champion", PlaceAfter);
    SetTitle(settings, 2, "GCH", "Grand Champion", PlaceAfter);
    SetTitle(settings, 3, "CD", "Companion Dog", PlaceAfter);
    SetTitle(settings, 4, "BIS", "Best in Show", PlaceBefore);
    settings.SetPhantomTitleText("\"Dual Champion\"");
    settings.SetPhantomAbbrText("DC");
    settings.SetPhantomPlaceText("Before");
    settings.SetTitleDisplayRulesText("\"CH,CD -->> DC\"");
    return settings;
}

// The abbreviations of the titles that have one, in title order.
inline std::vector<std::string> Abbreviations(const BreedSettings& settings)
{
    std::vector<std::string> abbrs;
    for (int title = 1; title <= kBreedTitles; ++title) {
        if (!settings.GetTitleAbbr(title).empty())
            abbrs.push_back(settings.GetTitleAbbr(title));
    }
    return abbrs;
}
