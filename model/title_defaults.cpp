#include "model/title_defaults.h"

#include "model/common_routines.h"
#include "model/folder_path.h"

#include <algorithm>

namespace {

// The section's "Count", never negative and never above its number of keys.
int32_t ItemCount(const IniFile& ini, const char* section)
{
    const auto keys = static_cast<int32_t>(ini.ReadSection(section).size());
    return std::clamp(ini.ReadInteger(section, "Count", 0), 0, keys);
}

std::string Item(const IniFile& ini, const char* section, const char* key, int32_t n)
{
    return ini.ReadString(section, key + std::to_string(n), "");
}

std::vector<std::string> ReadNumberedList(const IniFile& ini, const char* section, const char* key)
{
    std::vector<std::string> values;
    for (int32_t n = 1, count = ItemCount(ini, section); n <= count; ++n)
        values.push_back(Item(ini, section, key, n));
    return values;
}

} // namespace

std::string TitleDefaultsFileName()
{
    return JoinFolderAndName(ProgramFolder, "DefTitle_v4.sup");
}

std::vector<PhantomTitle> ReadPhantomTitles(const IniFile& ini)
{
    static constexpr const char* kSection = "Phantom Titles";
    std::vector<PhantomTitle> phantoms;
    for (int32_t n = 1, count = ItemCount(ini, kSection); n <= count; ++n)
        phantoms.push_back({Item(ini, kSection, "Name ", n), Item(ini, kSection, "Abbr ", n),
                            Item(ini, kSection, "Place ", n)});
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
    for (int32_t n = 1, count = ItemCount(ini, kTitles); n <= count; ++n)
        defaults.titles.push_back({Item(ini, kTitles, "Type ", n), Item(ini, kTitles, "Title ", n),
                                   Item(ini, kTitles, "Abbr ", n),
                                   TitlePlaceFromWord(Item(ini, kTitles, "Place ", n))});
    defaults.phantomTitles = ReadPhantomTitles(ini);
    defaults.titleRules = ReadTitleRules(ini);
    defaults.medicalHeadings = ReadNumberedList(ini, "Medical", "Medical Field ");
    return defaults;
}
