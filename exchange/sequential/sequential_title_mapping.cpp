/*
 * Pairs the titles and medical headings of a sequential set with the data set's own, then turns
 * the pairing into number maps and settings changes. SetUpMapping numbers the rows, fills them
 * from the file and reorders them; from then on a row's position is the data set's number less
 * one, while fileTitle or fileHeading keeps the file's number. Rows move only as whole structs, so
 * both numbers stay true through every exchange. ChooseMapping reads the finished rows through
 * BuildMaps and, when an update is chosen, ApplyMappingUpdates. Abbreviations and headings are
 * compared through UpperAscii.
 */
#include "exchange/sequential/sequential_title_mapping.h"

#include "exchange/sequential/sequential_import.h"
#include "model/breed_settings.h"
#include "model/text_basics.h"
#include "model/title_place.h"

#include <utility>

namespace {

constexpr int kRows = kBreedTitles;

// Goes by the abbreviation alone: a title with a name but no abbreviation counts as undefined
// here, so a file title may be moved to face it.
bool TitleUndefined(const BreedSettings& settings, int title)
{
    return settings.GetTitleAbbr(title).empty();
}

void PlaceFileTitles(const SequentialTitleSetup& setup, SequentialMapping& mapping)
{
    // The first title line goes to the last row.
    for (size_t line = 0; line < setup.titles.size(); ++line) {
        TitleMappingRow& row = mapping.titles[kRows - 1 - line];
        row.abbr = setup.titles[line].abbr;
        row.name = setup.titles[line].name;
        row.place = setup.titles[line].place;
        row.fileAbbr = row.abbr;
    }
    // Of equal abbreviations the one first in the file stays; of the file's
    // undefined titles one row stays free to match.
    const int firstFilled = kRows - static_cast<int>(setup.titles.size());
    // A later row is an earlier line of the file. With the lines CH, OTCH, ch the rows 62, 61 and
    // 60 are filled; row 60 finds its equal in row 62 and is emptied, while its fileAbbr stays so
    // that it can still be named.
    for (int row = 0; row < kRows - 1; ++row) {
        const std::string abbr = UpperAscii(mapping.titles[row].abbr);
        for (int later = row + 1; later < kRows; ++later) {
            if (UpperAscii(mapping.titles[later].abbr) != abbr)
                continue;
            mapping.titles[row].taken = true;
            // Rows the file never reached keep showing "Undefined".
            if (row >= firstFilled) {
                mapping.titles[row].abbr.clear();
                mapping.titles[row].name.clear();
            }
            break;
        }
    }
}

void LineUpTitles(const BreedSettings& settings, SequentialMapping& mapping)
{
    for (int title = 1; title <= kRows; ++title) {
        const std::string abbr = UpperAscii(settings.GetTitleAbbr(title));
        if (abbr.empty())
            continue;
        // Equal rows were emptied before, so at most one row matches. When two data set titles
        // share an abbreviation, the lower number claims the row, and the taken flag, which
        // travels with the row, keeps the higher one from pulling it away.
        for (int row = 0; row < kRows; ++row) {
            if (UpperAscii(mapping.titles[row].abbr) != abbr)
                continue;
            if (!mapping.titles[row].taken) {
                mapping.titles[row].taken = true;
                ExchangeTitleRows(mapping, row, title - 1);
            }
            break;
        }
    }
    const auto mismatched = [&](int title) {
        const std::string abbr = UpperAscii(settings.GetTitleAbbr(title));
        return !abbr.empty() && abbr != UpperAscii(mapping.titles[title - 1].abbr);
    };
    // A file title facing another title moves to a free place...
    for (int title = 1; title <= kRows; ++title) {
        if (!mismatched(title) || mapping.titles[title - 1].abbr.empty())
            continue;
        // A free place needs both sides empty: no abbreviation in the data set and none in the
        // row. The search runs from this row to the last, and the exchange leaves an empty row
        // facing the defined title.
        for (int free = title; free <= kRows; ++free) {
            if (TitleUndefined(settings, free) && mapping.titles[free - 1].abbr.empty()) {
                ExchangeTitleRows(mapping, free - 1, title - 1);
                break;
            }
        }
    }
    // ...and without one it is dropped.
    for (int title = 1; title <= kRows; ++title) {
        if (mismatched(title)) {
            mapping.titles[title - 1].abbr.clear();
            mapping.titles[title - 1].name.clear();
        }
    }
}

void LineUpHeadings(const SequentialTitleSetup& setup, const BreedSettings& settings, SequentialMapping& mapping)
{
    auto& rows = mapping.headings;
    for (size_t heading = 0; heading < setup.headings.size() && heading < rows.size(); ++heading) {
        rows[heading].heading = setup.headings[heading];
        rows[heading].fileText = setup.headings[heading];
    }
    const auto ours = [&](int heading) { return settings.GetMedHeading(heading); };
    for (int heading = 1; heading <= kMedicalHeadings; ++heading) {
        if (ours(heading).empty())
            continue;
        // Starting at the heading's own row leaves an equal pair where it is and keeps the rows
        // settled for lower headings out of reach. If our heading 1 is the file's third, rows 0
        // and 2 change places.
        for (int row = heading; row <= kMedicalHeadings; ++row) {
            if (UpperAscii(ours(heading)) == UpperAscii(rows[row - 1].heading)) {
                ExchangeInfoRows(mapping, row - 1, heading - 1);
                break;
            }
        }
    }
    // A file heading facing a different defined one moves to a later row where both sides are
    // empty; without such a row it stays put until the last loop clears it.
    for (int heading = 1; heading <= kMedicalHeadings; ++heading) {
        if (ours(heading).empty() || UpperAscii(ours(heading)) == UpperAscii(rows[heading - 1].heading) ||
            rows[heading - 1].heading.empty())
            continue;
        for (int row = heading; row <= kMedicalHeadings; ++row) {
            if (ours(row).empty() && rows[row - 1].heading.empty()) {
                ExchangeInfoRows(mapping, row - 1, heading - 1);
                break;
            }
        }
    }
    // Gaps are closed from the last row backwards. With our headings undefined from 3 on and file
    // headings in rows 5 and 6 (counted from 1), heading 3 gets the one from row 6 and heading 4
    // the one from row 5.
    for (int heading = 1; heading <= kMedicalHeadings; ++heading) {
        if (!ours(heading).empty() || !rows[heading - 1].heading.empty())
            continue;
        for (int row = kMedicalHeadings; row >= heading; --row) {
            if (ours(row).empty() && !rows[row - 1].heading.empty()) {
                ExchangeInfoRows(mapping, row - 1, heading - 1);
                break;
            }
        }
    }
    // A file heading still facing another heading found no place: dropped.
    for (int heading = 1; heading <= kMedicalHeadings; ++heading) {
        if (!ours(heading).empty() && UpperAscii(ours(heading)) != UpperAscii(rows[heading - 1].heading))
            rows[heading - 1].heading.clear();
    }
}

// A row for which the file had no text has an empty fileText too and does not count as dropped, so
// BuildMaps still maps its number.
bool HeadingDropped(const HeadingMappingRow& row)
{
    return row.heading.empty() && !row.fileText.empty();
}

} // namespace

SequentialMapping SetUpMapping(const SequentialTitleSetup& setup, const BreedSettings& settings)
{
    SequentialMapping mapping;
    // The file numbers have to be set before any exchange, since BuildMaps knows a row's origin
    // from them alone. Row 0 gets file title 63 and row 62 gets 1.
    for (int row = 0; row < kRows; ++row)
        mapping.titles[row].fileTitle = kRows - row;
    for (int row = 0; row < kMedicalHeadings; ++row)
        mapping.headings[row].fileHeading = row + 1;
    PlaceFileTitles(setup, mapping);
    LineUpTitles(settings, mapping);
    LineUpHeadings(setup, settings, mapping);
    mapping.rules = setup.rules;
    mapping.phantoms = setup.phantoms;
    return mapping;
}

// An index outside the array throws std::out_of_range; two equal indexes leave the row as it was.
void ExchangeTitleRows(SequentialMapping& mapping, int first, int second)
{
    std::swap(mapping.titles.at(first), mapping.titles.at(second));
}

void ExchangeInfoRows(SequentialMapping& mapping, int first, int second)
{
    std::swap(mapping.headings.at(first), mapping.headings.at(second));
}

SequentialMaps BuildMaps(const SequentialMapping& mapping)
{
    SequentialMaps maps;
    maps.titles.fill(kUnmapped);
    maps.titles[0] = 0;
    // The map is indexed by the file's number and holds the data set's. File title 1 begins in row
    // 62; if its abbreviation is that of our title 5, its row is now at index 4 and maps.titles[1]
    // becomes 5.
    for (int title = 1; title <= kRows; ++title) {
        const TitleMappingRow& row = mapping.titles[title - 1];
        if (!row.abbr.empty())
            maps.titles[row.fileTitle] = title;
    }
    maps.headings.fill(kUnmapped);
    for (int heading = 1; heading <= kMedicalHeadings; ++heading) {
        const HeadingMappingRow& row = mapping.headings[heading - 1];
        if (!HeadingDropped(row))
            maps.headings[row.fileHeading] = heading;
    }
    return maps;
}

void ApplyMappingUpdates(const SequentialMapping& mapping, MappingUpdate titles, MappingUpdate headings,
                         BreedSettings& settings)
{
    if (titles != MappingUpdate::None) {
        for (int title = 1; title <= kRows; ++title) {
            const TitleMappingRow& row = mapping.titles[title - 1];
            // Unlike TitleUndefined this looks at the name as well: a title with a real name but
            // no abbreviation is left alone under MappingUpdate::Undefined.
            const bool undefined = (settings.GetTitleAbbr(title).empty() && settings.GetTitleName(title).empty()) ||
                                   settings.GetTitleName(title) == "Undefined";
            if (titles == MappingUpdate::Undefined && !undefined)
                continue;
            if (row.abbr.empty() && !TitleUndefined(settings, title))
                continue;
            settings.SetUserTitleAbbr(title, row.abbr);
            settings.SetUserTitleName(title, row.name);
            settings.SetUserTitlePlace(title, TitlePlaceFromWord(row.place));
        }
        // Rules and phantom titles are added whole under both All and Undefined; the difference
        // between those two only selects among the title rows.
        for (const std::string& rule : mapping.rules)
            settings.AddTitleDisplayRule(rule);
        for (const TitleDefinitionLine& phantom : mapping.phantoms) {
            settings.AddPhantomTitle(phantom.name);
            settings.AddPhantomAbbr(phantom.abbr);
            settings.AddPhantomPlace(phantom.place);
        }
    }
    for (int heading = 1; heading <= kMedicalHeadings; ++heading) {
        const std::string& text = mapping.headings[heading - 1].heading;
        if (text.empty() && !settings.GetMedHeading(heading).empty())
            continue;
        if (headings == MappingUpdate::All ||
            (headings == MappingUpdate::Undefined && settings.GetMedHeading(heading).empty()))
            settings.SetMedHeading(heading, text);
    }
}

void ChooseMapping(const SequentialMapping& mapping, MappingUpdate titles, MappingUpdate headings,
                   const BreedSettings& current, SequentialImportChoices& choices)
{
    choices.maps = BuildMaps(mapping);
    choices.fileTitleAbbrs.fill({});
    // Takes fileAbbr because abbr is empty in dropped rows, the very ones that need naming. Index
    // 0 stays empty, as file titles count from 1.
    for (const TitleMappingRow& row : mapping.titles)
        choices.fileTitleAbbrs[row.fileTitle] = row.fileAbbr;
    choices.fileHeadings.fill({});
    for (const HeadingMappingRow& row : mapping.headings)
        choices.fileHeadings[row.fileHeading] = row.fileText;
    // Cleared first, so that choices filled by an earlier call do not carry their settings into an
    // import without updates.
    choices.settings.reset();
    if (titles == MappingUpdate::None && headings == MappingUpdate::None)
        return;
    choices.settings.emplace(current);
    ApplyMappingUpdates(mapping, titles, headings, *choices.settings);
}
