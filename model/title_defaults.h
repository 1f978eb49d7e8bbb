// The kennel-club title defaults file "DefTitle_v4.sup" that the program
// ships: the club and its country, groups of titles, the titles with their
// places, phantom titles, title display rules and medical headings. It is an
// INI file; in each section the items are numbered from 1 to its "Count":
//   [Country]            Country Name, Kennel Club
//   [Title Types]        Count, Type n
//   [Title Definitions]  Count, Type n (a group name), Title n, Abbr n, Place n
//   [Phantom Titles]     Count, Name n, Abbr n, Place n
//   [Title Rules]        Count, Rule n ("CH,FC -->> DC")
//   [Medical]            Count, Medical Field n
// The "Phantom Titles" and "Title Rules" sections are laid out as in a data
// set's settings file, so both are read by the same routines.
#pragma once

#include "model/ini_file.h"
#include "model/title_place.h"

#include <string>
#include <vector>

struct TitleDefinition {
    std::string type; // the name of its group
    std::string title;
    std::string abbr;
    TitlePlace place;
};

struct PhantomTitle {
    std::string name;
    std::string abbr;
    std::string place; // kept as the word, as data sets keep it
};

struct TitleDefaults {
    std::string countryName;
    std::string kennelClub;
    std::vector<std::string> titleTypes;
    std::vector<TitleDefinition> titles;
    std::vector<PhantomTitle> phantomTitles;
    std::vector<std::string> titleRules;
    std::vector<std::string> medicalHeadings;
};

// ShippedFilesFolder joined with "DefTitle_v4.sup".
std::string TitleDefaultsFileName();

// A missing file reads as empty. A "Count" beyond the keys of its section
// is damage: only as many items as the section has keys are read.
TitleDefaults ReadTitleDefaults(const std::string& fileName);

std::vector<PhantomTitle> ReadPhantomTitles(const IniFile& ini);
std::vector<std::string> ReadTitleRules(const IniFile& ini);
