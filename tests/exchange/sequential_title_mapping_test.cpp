/*
 * Checks how the titles and headings of a sequential file are paired with those of a data set, and
 * what follows from the pairing. FileSetup builds the file's side through the real set-up reader
 * and Titled builds the data set's side; SetUpMapping pairs the two in rows. From these rows
 * BuildMaps derives where dates and clearances are stored, and ApplyMappingUpdates copies
 * definitions into the settings. Rows may be exchanged in between, so maps have to be built after
 * the last exchange.
 */
#include "exchange/sequential/sequential_title_mapping.h"
#include "model/breed_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A .da0 of the titles given ("abbr" or "abbr,name,place"), first title
// first, and the headings.
SequentialTitleSetup FileSetup(const std::vector<std::string>& titles, const std::vector<std::string>& headings = {})
{
    std::vector<std::string> lines{"Titles Are Customized"};
    // An empty string becomes ",,Never", an undefined title. Text with a comma is used as it is,
    // and a bare "CH" becomes "CH,Title CH,After".
    for (const std::string& title : titles)
        lines.push_back(title.empty() || title.find(',') != std::string::npos ? title + (title.empty() ? ",,Never" : "")
                                                                              : title + ",Title " + title + ",After");
    // Fills up to 63 title lines, so that the headings start at the line after the last possible
    // title.
    for (int line = static_cast<int>(titles.size()); line < 63; ++line)
        lines.push_back(",,Never");
    for (const std::string& heading : headings)
        lines.push_back(heading);
    for (size_t line = headings.size(); line < 6; ++line)
        lines.push_back("");
    lines.push_back("Title Rule Count 1");
    lines.push_back("CH,GCH -->> DCH");
    lines.push_back("Phantom Title Count 1");
    lines.push_back("DCH,Dual Champion,Before");
    return ReadTitleSetup(lines);
}

BreedSettings Titled(const std::vector<std::string>& abbrs, const std::vector<std::string>& headings = {})
{
    BreedSettings settings;
    // The vectors count from 0, titles and headings from 1. An empty abbreviation also gets an
    // empty name, which leaves the title undefined. The prefix "Ours " tells a kept definition
    // from one taken out of the file.
    for (size_t title = 0; title < abbrs.size(); ++title) {
        settings.SetUserTitleAbbr(static_cast<int>(title) + 1, abbrs[title]);
        settings.SetUserTitleName(static_cast<int>(title) + 1, abbrs[title].empty() ? "" : "Ours " + abbrs[title]);
    }
    for (size_t heading = 0; heading < headings.size(); ++heading)
        settings.SetMedHeading(static_cast<int>(heading) + 1, headings[heading]);
    return settings;
}

// The data-set title each file title's dates land on: by file title 1 to n.
std::vector<int32_t> Landing(const SequentialMapping& mapping, int fileTitles)
{
    // Entry 0 of the map stays 0 under any pairing of the rows, so it is checked here and left out
    // of the result.
    const SequentialMaps maps = BuildMaps(mapping);
    EXPECT_EQ(maps.titles[0], 0);
    return {maps.titles.begin() + 1, maps.titles.begin() + 1 + fileTitles};
}

TEST(SequentialTitleMapping, LinesUpTitlesByAbbreviation)
{
    using Landings = std::vector<std::pair<int, int32_t>>; // file title, the data set's title
    // The file's titles are laid out in reverse against the data set's: file title n first faces
    // title 64 - n. OFA as file title 63 therefore faces title 1, which is defined, and has to
    // move.
    std::vector<std::string> lastOfMany(63);
    lastOfMany[0] = "CH";
    lastOfMany[62] = "OFA";
    std::vector<std::string> full;
    for (int title = 1; title <= 63; ++title)
        full.push_back("T" + std::to_string(title));
    // In the first row CH finds "ch" at title 2, so case does not matter. In the second, OFA is
    // file title 2 and faces title 62, which is undefined, so it stays there. In the third, titles
    // 1 to 3 are taken and the first free place is 4.
    const struct {
        const char* name;
        std::vector<std::string> file;
        std::vector<std::string> ours;
        Landings landings;
    } cases[] = {
        {"the same titles in another order", {"CH", "GCH", "CD"}, {"CD", "ch", "GCH"}, {{1, 2}, {2, 3}, {3, 1}}},
        {"an unmatched title facing an undefined one stays", {"CH", "OFA"}, {"GCH", "CH", "CD"}, {{1, 2}, {2, 62}}},
        {"an unmatched title facing a defined one moves to a free place",
         lastOfMany,
         {"GCH", "CH", "CD"},
         {{1, 2}, {63, 4}}},
        {"without a free place it is dropped", {"OFA"}, full, {{1, kUnmapped}}},
        {"of two of our titles with one abbreviation only the first is matched", {"CH"}, {"CH", "CH"}, {{1, 1}}},
        {"of two file titles with one abbreviation the first is kept", {"CH", "ch"}, {"CH"}, {{1, 1}, {2, kUnmapped}}},
        {"the file's undefined titles go nowhere", {"", "CH"}, {"CH"}, {{1, kUnmapped}, {2, 1}}},
    };
    // The landings list only the file titles a row is about; places of the others are not checked.
    for (const auto& c : cases) {
        const SequentialMaps maps = BuildMaps(SetUpMapping(FileSetup(c.file), Titled(c.ours)));
        EXPECT_EQ(maps.titles[0], 0) << c.name;
        for (const auto& [fileTitle, title] : c.landings)
            EXPECT_EQ(maps.titles[fileTitle], title) << c.name << ", file title " << fileTitle;
    }
}

TEST(SequentialTitleMapping, ADroppedTitleKeepsItsFileAbbreviationAndTakesNoDefinition)
{
    std::vector<std::string> ours;
    for (int title = 1; title <= 63; ++title)
        ours.push_back("T" + std::to_string(title));
    BreedSettings settings = Titled(ours);
    const SequentialMapping mapping = SetUpMapping(FileSetup({"OFA"}), settings);
    // Row 62 belongs to title 63 of the data set and, in the reversed layout, to file title 1.
    // With all 63 titles defined and none called OFA, the row is emptied, but its file number and
    // abbreviation remain for display.
    const TitleMappingRow& dropped = mapping.titles[62];
    EXPECT_EQ(dropped.fileTitle, 1);
    EXPECT_EQ(dropped.fileAbbr, "OFA");
    EXPECT_EQ(dropped.abbr, "");
    // Even the mode that replaces defined titles has to pass over the emptied row.
    ApplyMappingUpdates(mapping, MappingUpdate::All, MappingUpdate::None, settings);
    EXPECT_EQ(settings.GetTitleAbbr(63), "T63") << "an emptied row never replaces a defined title";
    EXPECT_EQ(settings.GetTitleName(63), "Ours T63");
}

TEST(SequentialTitleMapping, FewerTitleLinesLeaveUndefinedRowsAndStartTheHeadings)
{
    // Hips is the first line without a comma, so the titles end after two. The name "Grand,
    // Champion" keeps its own comma.
    const SequentialTitleSetup setup =
        ReadTitleSetup({"Titles Are Customized", "CH,Champion,Before", "GCH,Grand, Champion,Under", "Hips", "Eyes",
                        "Title Rule Count 0", "Phantom Title Count 0"});
    const SequentialMapping mapping = SetUpMapping(setup, Titled({}));
    // File title 1 is in the last row and title 2 in the one before it. The headings below are not
    // reversed and start at row 0.
    EXPECT_EQ(mapping.titles[62].abbr + "|" + mapping.titles[62].name, "CH|Champion");
    EXPECT_EQ(mapping.titles[61].name + "|" + mapping.titles[61].place, "Grand, Champion|Under");
    for (int row = 0; row < 61; ++row)
        EXPECT_EQ(mapping.titles[row].name, "Undefined") << row;
    EXPECT_EQ(mapping.headings[0].heading, "Hips");
    EXPECT_EQ(mapping.headings[1].heading, "Eyes");
}

TEST(SequentialTitleMapping, UpdatesTakeDefinitionsRulesAndPhantoms)
{
    BreedSettings settings = Titled({"CH", "", "CD"});
    // File title 2 faces title 64 - 2 = 62, so this name is what decides whether OFA may define
    // that title.
    settings.SetUserTitleName(62, "Undefined"); // OFA faces title 62
    const SequentialMapping mapping =
        SetUpMapping(FileSetup({"CH,Champion,Before", "OFA,Orthopedic,Under", "CD,Companion,Never"}), settings);
    // The updates change the settings in place, so each mode works on a copy of its own, while one
    // mapping serves all three.
    BreedSettings undefinedOnly = settings;
    ApplyMappingUpdates(mapping, MappingUpdate::Undefined, MappingUpdate::None, undefinedOnly);
    EXPECT_EQ(undefinedOnly.GetTitleName(1), "Ours CH");
    EXPECT_EQ(undefinedOnly.GetTitleAbbr(62), "OFA") << "the name \"Undefined\" counts as undefined";
    EXPECT_EQ(undefinedOnly.GetTitlePlace(62), PlaceUnder);
    // The file's rules and phantom titles come along with the title update; with None below they
    // are left out too.
    EXPECT_EQ(undefinedOnly.GetTitleDisplayRulesCount(), 1);
    EXPECT_EQ(undefinedOnly.GetPhantomAbbr(0), "DCH");
    BreedSettings all = settings;
    ApplyMappingUpdates(mapping, MappingUpdate::All, MappingUpdate::None, all);
    EXPECT_EQ(all.GetTitleName(1) + "|" + all.GetTitleName(3), "Champion|Companion");
    EXPECT_EQ(all.GetTitlePlace(1), PlaceBefore);
    BreedSettings none = settings;
    ApplyMappingUpdates(mapping, MappingUpdate::None, MappingUpdate::None, none);
    EXPECT_EQ(none.GetTitleDisplayRulesCount(), 0);
    EXPECT_EQ(none.GetTitleAbbr(62), "");
}

TEST(SequentialTitleMapping, HeadingsMatchMakeRoomAndFillGaps)
{
    // The file's headings start in their own rows: Eyes, Hips, Heart, two empty ones and Thyroid.
    // Hips is wanted in row 1 and trades places with Eyes, which then stays in row 2 because the
    // data set has no heading there.
    const SequentialMapping mapping = SetUpMapping(FileSetup({}, {"Eyes", "Hips", "Heart", "", "", "Thyroid"}),
                                                   Titled({}, {"Hips", "", "Elbows", "Eyes"}));
    std::vector<std::string> rows;
    for (const HeadingMappingRow& row : mapping.headings)
        rows.push_back(row.heading);
    // Hips matched; Eyes is looked for from row 4 on only; Heart makes room
    // for Elbows in the first row free on both sides.
    EXPECT_EQ(rows, (std::vector<std::string>{"Hips", "Eyes", "", "", "Heart", "Thyroid"}));
    const SequentialMaps maps = BuildMaps(mapping);
    EXPECT_EQ(maps.headings[2], 1) << "file heading 2 (Hips)";
    EXPECT_EQ(maps.headings[1], 2) << "file heading 1 (Eyes)";
    EXPECT_EQ(maps.headings[3], 5) << "file heading 3 (Heart)";
    BreedSettings settings = Titled({}, {"Hips", "", "Elbows", "Eyes"});
    // Only gaps are filled: row 2 takes Eyes and row 6 Thyroid, but Heart's old row keeps Elbows.
    ApplyMappingUpdates(mapping, MappingUpdate::None, MappingUpdate::Undefined, settings);
    EXPECT_EQ(settings.GetMedHeading(2), "Eyes");
    EXPECT_EQ(settings.GetMedHeading(3), "Elbows");
    EXPECT_EQ(settings.GetMedHeading(6), "Thyroid");
}

TEST(SequentialTitleMapping, AHeadingWithoutAPlaceIsDroppedAndHandPairingsHold)
{
    const std::vector<std::string> ours = {"Hips", "Elbows", "Eyes", "Heart", "Thyroid", "DNA"};
    // All six headings of the data set are defined, so Patella and Deafness have neither a match
    // nor a free row.
    SequentialMapping mapping =
        SetUpMapping(FileSetup({}, {"Hips", "Elbows", "Eyes", "Heart", "Patella", "Deafness"}), Titled({}, ours));
    std::vector<std::string> rows;
    for (const HeadingMappingRow& row : mapping.headings)
        rows.push_back(row.heading);
    EXPECT_EQ(rows, (std::vector<std::string>{"Hips", "Elbows", "Eyes", "Heart", "", ""}));
    // The emptied row still holds the file's own text, so the user can see what was dropped.
    EXPECT_EQ(mapping.headings[4].fileText, "Patella");
    SequentialMaps maps = BuildMaps(mapping);
    EXPECT_EQ(maps.headings[4], 4);
    EXPECT_EQ(maps.headings[5], kUnmapped) << "Patella is not stored as Thyroid";
    EXPECT_EQ(maps.headings[6], kUnmapped) << "Deafness is not stored as DNA";
    BreedSettings settings = Titled({}, ours);
    ApplyMappingUpdates(mapping, MappingUpdate::None, MappingUpdate::All, settings);
    EXPECT_EQ(settings.GetMedHeading(5), "Thyroid") << "an emptied row never replaces a defined heading";
    // The user puts Heart's row beside Thyroid: so it stays.
    ExchangeInfoRows(mapping, 3, 4);
    // Maps are not updated by an exchange and have to be built again. Rows count from 0 and
    // headings from 1, so file heading 4, now in row 4, leads to heading 5; the emptied Patella
    // row moves up and still leads nowhere.
    maps = BuildMaps(mapping);
    EXPECT_EQ(maps.headings[4], 5);
    EXPECT_EQ(maps.headings[5], kUnmapped);
}

TEST(SequentialTitleMapping, ExchangingRowsMovesTheirDates)
{
    SequentialMapping mapping = SetUpMapping(FileSetup({"CH", "GCH"}), Titled({"CH", "GCH"}));
    EXPECT_EQ(Landing(mapping, 2), (std::vector<int32_t>{1, 2}));
    ExchangeTitleRows(mapping, 0, 1);
    EXPECT_EQ(Landing(mapping, 2), (std::vector<int32_t>{2, 1}));
    ExchangeInfoRows(mapping, 0, 5);
    // No heading is defined on either side, yet file heading 1 follows its row from 0 to 5 and
    // leads to 6. Unlike an undefined title, an empty heading keeps a destination.
    EXPECT_EQ(BuildMaps(mapping).headings[1], 6);
}

} // namespace
