/*
 * Loads the title defaults from an INI file into plain structures. Lists of single values go
 * through ReadNumberedList, while titles and phantom titles gather several numbered keys into one
 * entry per number. Order in the file is kept throughout.
 */
#include "model/title_defaults.h"

#include "model/common_routines.h"
#include "model/folder_path.h"
#include "model/numbered_items.h"

std::string TitleDefaultsFileName()
{
    return JoinFolderAndName(ShippedFilesFolder, "DefTitle_v4.sup");
}

std::vector<PhantomTitle> ReadPhantomTitles(const IniFile& ini)
{
    static constexpr const char* kSection = "Phantom Titles";
    std::vector<PhantomTitle> phantoms;
    // The count is asked once, and the numbering starts at 1; the same n ties a name to its
    // abbreviation and place.
    for (int32_t n = 1, count = NumberedItemCount(ini, kSection); n <= count; ++n)
        phantoms.push_back({NumberedItem(ini, kSection, "Name ", n), NumberedItem(ini, kSection, "Abbr ", n),
                            NumberedItem(ini, kSection, "Place ", n)});
    return phantoms;
}

std::vector<std::string> ReadTitleRules(const IniFile& ini)
{
    return ReadNumberedList(ini, "Title Rules", "Rule ");
}

TitleDefaults ReadTitleDefaults(const std::string& fileName)
{
    const IniFile ini(fileName);
    TitleDefaults defaults;
    defaults.countryName = ini.ReadString("Country", "Country Name", "");
    defaults.kennelClub = ini.ReadString("Country", "Kennel Club", "");
    defaults.titleTypes = ReadNumberedList(ini, "Title Types", "Type ");
    static constexpr const char* kTitles = "Title Definitions";
    // The group is stored by name and is not checked against titleTypes. Unlike a phantom title's,
    // the place is converted here, so an unknown or empty word becomes PlaceNever.
    for (int32_t n = 1, count = NumberedItemCount(ini, kTitles); n <= count; ++n)
        defaults.titles.push_back({NumberedItem(ini, kTitles, "Type ", n), NumberedItem(ini, kTitles, "Title ", n),
                                   NumberedItem(ini, kTitles, "Abbr ", n),
                                   TitlePlaceFromWord(NumberedItem(ini, kTitles, "Place ", n))});
    defaults.phantomTitles = ReadPhantomTitles(ini);
    defaults.titleRules = ReadTitleRules(ini);
    defaults.medicalHeadings = ReadNumberedList(ini, "Medical", "Medical Field ");
    return defaults;
}
