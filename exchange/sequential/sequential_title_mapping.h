// How the titles and medical headings of a sequential set line up with the
// data set's: 63 title rows and 6 heading rows, row r facing the data set's
// title or heading r. The import's set-up window shows and reorders them;
// its Start turns them into the maps the reader uses and, when the user
// asks, into changes of the breed settings.
//
// A file title or heading that finds no place is dropped, not sent to
// whatever its row faces: its row is emptied and maps nowhere, and the
// import names such a title or heading when it finds values for it.
#pragma once

#include "exchange/sequential/sequential_record_reader.h"
#include "exchange/sequential/sequential_title_setup.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class BreedSettings;
struct SequentialImportChoices;

struct TitleMappingRow {
    std::string abbr;
    std::string name = "Undefined";
    std::string place = "Never";
    int32_t fileTitle = 0; // 1 to 63
    bool taken = false;
    std::string fileAbbr; // as .da0 has it, for the report of dropped titles
};

struct HeadingMappingRow {
    std::string heading;
    int32_t fileHeading = 0; // 1 to 6
    std::string fileText;    // as .da0 has it; a row emptied of it is dropped
};

struct SequentialMapping {
    std::array<TitleMappingRow, 63> titles;
    std::array<HeadingMappingRow, 6> headings;
    std::vector<std::string> rules;
    std::vector<TitleDefinitionLine> phantoms;
};

// The choices of "Update Breed Titles" and "Update Breed Information".
enum class MappingUpdate { All = 0, Undefined = 1, None = 2 };

// The rows lined up for the set against the data set's titles and headings.
SequentialMapping SetUpMapping(const SequentialTitleSetup& setup, const BreedSettings& settings);

// Swap two rows (indexes from 0), every text with them.
void ExchangeTitleRows(SequentialMapping& mapping, int first, int second);
void ExchangeInfoRows(SequentialMapping& mapping, int first, int second);

// The title map (0 to 0; a row without an abbreviation maps its file title
// nowhere) and the heading map (a dropped heading row maps nowhere; any other
// row, however the user paired it, to the heading it faces).
SequentialMaps BuildMaps(const SequentialMapping& mapping);

// The data set's settings with the chosen updates: title definitions (a row
// without an abbreviation never replaces a defined title), rules and
// phantom titles unless no title update is chosen, and medical headings (an
// emptied row never replaces a defined heading).
void ApplyMappingUpdates(const SequentialMapping& mapping, MappingUpdate titles, MappingUpdate headings,
                         BreedSettings& settings);

// What Start hands the reader: the maps, the .da0 abbreviations of the file
// titles and texts of the file headings (naming those the maps drop) and,
// when an update is chosen, a copy of `current` with the updates. The data
// set itself is left alone.
void ChooseMapping(const SequentialMapping& mapping, MappingUpdate titles, MappingUpdate headings,
                   const BreedSettings& current, SequentialImportChoices& choices);
