// Titles the breed definition takes out of use: a title whose abbreviation
// was erased. The animals may still hold dates for it, which the user can
// have cleared.
#pragma once

#include "model/breed_settings.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Breed_File;

// Entry i - 1 is the abbreviation of title i.
std::vector<std::string> TitleAbbreviations(const BreedSettings& settings);

// The titles whose abbreviation is empty in `now` and was not in `opening`;
// none while the data set holds no animal name, since then no animal can
// hold a title.
std::vector<int> EliminatedTitles(const std::vector<std::string>& opening, const BreedSettings& now,
                                  int32_t numberOfNames);

// Sets the date of each of `titles` to none in every animal of `file` that
// holds one of them, walking the identifiers from 1 to the last handed out;
// `progress` hears each identifier as it is passed.
void ClearTitleDates(Breed_File& file, const std::vector<int>& titles,
                     const std::function<void(int32_t identifier)>& progress);
