/*
 * Fills one shared list from the title defaults: first the abbreviations the open breed file
 * lacks, then the phantom ones without that test. CreateIgnoreList has to come first, since
 * loading does nothing without a list, and FreeIgnoreList ends its life.
 */
#include "model/ignore_title_list.h"

#include "model/breed_file.h"
#include "model/title_defaults.h"

#include <algorithm>

std::unique_ptr<std::vector<std::string>> IgnoreTitleList;

void CreateIgnoreList()
{
    // Starts from an empty list on each call, whereas loading alone appends to what is there.
    IgnoreTitleList = std::make_unique<std::vector<std::string>>();
    LoadIgnoreTitleAbbreviations();
}

void FreeIgnoreList()
{
    IgnoreTitleList.reset();
}

void LoadIgnoreTitleAbbreviations()
{
    try {
        if (!IgnoreTitleList || !CurrentBreedFile)
            return;
        const TitleDefaults defaults = ReadTitleDefaults(TitleDefaultsFileName());
        std::vector<std::string> own;
        for (int title = 1; title <= kBreedTitles; ++title)
            own.push_back(CurrentBreedFile->GetTitleAbbr(title));
        for (const TitleDefinition& title : defaults.titles) {
            if (std::find(own.begin(), own.end(), title.abbr) == own.end())
                IgnoreTitleList->push_back(title.abbr);
        }
        for (const PhantomTitle& phantom : defaults.phantomTitles)
            IgnoreTitleList->push_back(phantom.abbr);
    } catch (const std::exception&) {
        // The list stays as far as it got.
    }
}
