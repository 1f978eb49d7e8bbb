/*
 * Compares the title abbreviations a data set opened with against its present settings and expects
 * the numbers of those since erased, or none when it has no names.
 */
#include "model/eliminated_titles.h"
#include "tests/model/breed_setup_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(EliminatedTitles, AreTheErasedTitlesAndOnlyWhileTheDataSetHasNames)
{
    const BreedSettings opening = SmallBreedSetup();
    BreedSettings now = opening;
    now.SetUserTitleAbbr(3, "");
    // A title given another abbreviation is not eliminated.
    now.SetUserTitleAbbr(10, "NA");
    const std::vector<std::string> abbrs = TitleAbbreviations(opening);
    ASSERT_EQ(abbrs.size(), static_cast<size_t>(kBreedTitles));
    EXPECT_EQ(EliminatedTitles(abbrs, now, 5), std::vector<int>({3}));
    EXPECT_TRUE(EliminatedTitles(abbrs, now, 0).empty());
    EXPECT_TRUE(EliminatedTitles(abbrs, opening, 5).empty());
}

} // namespace
