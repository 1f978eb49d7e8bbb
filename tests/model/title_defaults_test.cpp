/*
 * Writes small settings files into a scratch folder, reads them with ReadTitleDefaults and
 * compares the resulting fields, first for a complete file and then for a missing and a damaged
 * one. The last test reads the file in the build's program folder and checks its contents against
 * each other: lengths, unique abbreviations, known title types, and rules that name known titles.
 * It collects the abbreviations and phantom titles first, because the rule checks look names up in
 * both sets.
 */
#include "model/title_defaults.h"

#include "tests/model/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

TEST(TitleDefaults, ReadsTheSixSections)
{
    ScratchFolder folder;
    folder.Write("DefTitle_v4.sup",
                 "[Country]\r\nCountry Name=Ruritania\r\nKennel Club=RKC\r\n"
                 "[Title Types]\r\nCount=2\r\nType 1=Show\r\nType 2=Work\r\n"
                 "[Title Definitions]\r\nCount=3\r\n"
                 "Type 1=Show\r\nTitle 1=Champion\r\nAbbr 1=CH\r\nPlace 1=Before\r\n"
                 "Type 2=Work\r\nTitle 2=Worker\r\nAbbr 2=WD\r\nPlace 2=after\r\n" // lower case: Never
                 "Type 3=Work\r\nTitle 3=Worker Excellent\r\nAbbr 3=WDX\r\nPlace 3=Under the name\r\n"
                 "[Phantom Titles]\r\nCount=1\r\nName 1=Dual Champion\r\nAbbr 1=DC\r\nPlace 1=Before\r\n"
                 "[Title Rules]\r\nCount=2\r\nRule 1=CH,WD -->> DC\r\nRule 2=WD,WDX -->> WDX\r\n"
                 "[Medical]\r\nCount=2\r\nMedical Field 1=Hips\r\nMedical Field 2=Eyes\r\n");
    // The file was written as DefTitle_v4.sup, so this read needs a lookup that ignores case.
    const TitleDefaults d = ReadTitleDefaults(folder.File("deftitle_v4.SUP"));
    EXPECT_EQ(d.countryName, "Ruritania");
    EXPECT_EQ(d.kennelClub, "RKC");
    EXPECT_EQ(d.titleTypes, (std::vector<std::string>{"Show", "Work"}));
    ASSERT_EQ(d.titles.size(), 3u);
    EXPECT_EQ(d.titles[0].type, "Show");
    EXPECT_EQ(d.titles[0].title, "Champion");
    EXPECT_EQ(d.titles[0].abbr, "CH");
    EXPECT_EQ(d.titles[0].place, PlaceBefore);
    // The place word is matched by exact case: "after" is not recognised and gives PlaceNever.
    EXPECT_EQ(d.titles[1].place, PlaceNever);
    EXPECT_EQ(d.titles[2].place, PlaceUnder);
    ASSERT_EQ(d.phantomTitles.size(), 1u);
    EXPECT_EQ(d.phantomTitles[0].name, "Dual Champion");
    EXPECT_EQ(d.phantomTitles[0].abbr, "DC");
    // A phantom title keeps its place as the word from the file, while a title definition holds
    // the converted value.
    EXPECT_EQ(d.phantomTitles[0].place, "Before");
    EXPECT_EQ(d.titleRules, (std::vector<std::string>{"CH,WD -->> DC", "WD,WDX -->> WDX"}));
    EXPECT_EQ(d.medicalHeadings, (std::vector<std::string>{"Hips", "Eyes"}));
}

TEST(TitleDefaults, MissingOrDamagedFilesReadSafely)
{
    ScratchFolder folder;
    // Nothing has been written to the folder yet, so this reads a file that does not exist.
    const TitleDefaults none = ReadTitleDefaults(folder.File("DefTitle_v4.sup"));
    EXPECT_TRUE(none.kennelClub.empty());
    EXPECT_TRUE(none.titles.empty());
    EXPECT_TRUE(none.phantomTitles.empty());
    EXPECT_TRUE(none.titleRules.empty());

    folder.Write("bad.sup", "[Title Rules]\r\nCount=2000000000\r\nRule 1=A -->> B\r\n"
                            "[Medical]\r\nCount=-4\r\n"
                            "[Title Types]\r\nCount=3\r\nType 1=Show\r\nType 2=Work\r\nType 3=Other\r\n");
    const TitleDefaults bad = ReadTitleDefaults(folder.File("bad.sup"));
    // The section has two keys, Count and Rule 1, so the huge count is cut to 2; there is no Rule
    // 2, which leaves the second item empty.
    EXPECT_EQ(bad.titleRules, (std::vector<std::string>{"A -->> B", ""})); // no more items than keys
    EXPECT_TRUE(bad.medicalHeadings.empty());
    // Four keys and a count of 3: the limit by keys does not shorten an honest count.
    EXPECT_EQ(bad.titleTypes.size(), 3u);
}

TEST(TitleDefaults, TheShippedFileIsConsistent)
{
    const TitleDefaults d = ReadTitleDefaults(STIRPEX_BUILD_PROGRAM_FOLDER "/DefTitle_v4.sup");
    EXPECT_EQ(d.kennelClub, "AKC");
    EXPECT_FALSE(d.countryName.empty());
    EXPECT_LE(d.countryName.size(), 6u);
    EXPECT_FALSE(d.titleTypes.empty());
    EXPECT_LE(d.medicalHeadings.size(), 6u);
    for (const std::string& heading : d.medicalHeadings)
        EXPECT_LE(heading.size(), 20u) << heading;
    EXPECT_LE(d.titles.size(), 63u); // the title slots of a data set

    std::set<std::string> abbreviations;
    for (const TitleDefinition& title : d.titles) {
        EXPECT_NE(std::find(d.titleTypes.begin(), d.titleTypes.end(), title.type), d.titleTypes.end()) << title.abbr;
        EXPECT_FALSE(title.title.empty());
        EXPECT_LE(title.title.size(), 80u) << title.abbr;
        EXPECT_LE(title.abbr.size(), 8u);
        // insert reports false in second when the abbreviation is already in the set, which is how
        // a duplicate shows.
        EXPECT_TRUE(abbreviations.insert(title.abbr).second) << "twice: " << title.abbr;
    }
    EXPECT_TRUE(abbreviations.count("CH"));
    std::set<std::string> phantoms;
    for (const PhantomTitle& phantom : d.phantomTitles) {
        phantoms.insert(phantom.abbr);
        // The display rules compare the place word exactly.
        EXPECT_EQ(phantom.place, TitlePlaceWords[TitlePlaceFromWord(phantom.place)]) << phantom.abbr;
    }
    // Every rule names known titles and every phantom title is produced by a rule.
    struct Rule {
        std::string text;
        std::set<std::string> conditions;
        std::string result;
    };
    std::vector<Rule> rules;
    std::set<std::string> produced;
    for (const std::string& rule : d.titleRules) {
        const size_t arrow = rule.find(" -->> ");
        ASSERT_NE(arrow, std::string::npos) << rule;
        // The arrow with its two spaces is 6 characters long. In "CH,WD -->> DC" it is found at 5,
        // so the result starts at 11.
        Rule parsed{rule, {}, rule.substr(arrow + 6)};
        produced.insert(parsed.result);
        EXPECT_TRUE(abbreviations.count(parsed.result) || phantoms.count(parsed.result)) << rule;
        const std::string conditions = rule.substr(0, arrow);
        // For "CH,WD" the passes take "CH" from 0 and "WD" from 3, then from becomes 6 and the
        // loop ends. The <= lets a trailing comma yield one more, empty condition, so that it is
        // checked too.
        for (size_t from = 0; from <= conditions.size();) {
            const size_t comma = std::min(conditions.find(',', from), conditions.size());
            parsed.conditions.insert(conditions.substr(from, comma - from));
            EXPECT_TRUE(abbreviations.count(conditions.substr(from, comma - from))) << rule;
            from = comma + 1;
        }
        rules.push_back(parsed);
    }
    // A data set keeps the rules with a phantom result after the others. A
    // rule whose conditions include all of an earlier rule's would never
    // apply: the earlier one always takes its titles away first.
    std::stable_partition(rules.begin(), rules.end(), [&](const Rule& r) { return !phantoms.count(r.result); });
    for (size_t later = 0; later < rules.size(); ++later) {
        for (size_t earlier = 0; earlier < later; ++earlier) {
            const Rule& e = rules[earlier];
            // A rule with a single condition that is also its result leaves that title in place,
            // so it cannot block a later rule. "WD,WDX -->> WDX" has two conditions and does take
            // one away.
            const bool takesAway = e.conditions.size() > 1 || !e.conditions.count(e.result);
            // std::includes needs sorted ranges, which std::set provides. An earlier "CH,WD" would
            // block a later rule that needs CH, WD and a third title.
            EXPECT_FALSE(takesAway && std::includes(rules[later].conditions.begin(), rules[later].conditions.end(),
                                                    e.conditions.begin(), e.conditions.end()))
                << rules[later].text << " never applies after " << e.text;
        }
    }
    for (const std::string& phantom : phantoms)
        EXPECT_TRUE(produced.count(phantom)) << phantom;
}
