// The Alfirin export of a generated breed of 10,000 animals, checked against
// what the files say of themselves: offsets, word lists, litters.
#include "exchange/alfirin/alfirin_name_index.h"
#include "tests/exchange/alfirin_fixture.h"
#include "tools/breed_generator.h"

#include <algorithm>
#include <set>

using namespace alfirin_test;

namespace {

constexpr int32_t kAnimals = 10000;

// Empty parts are kept, so fields hold their positions: "a||b" gives "a", "" and "b". A text that
// ends with the separator gives a last empty part, which LinesOf relies on.
std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t to; (to = text.find(separator, from)) != std::string_view::npos; from = to + 1)
        parts.emplace_back(text.substr(from, to - from));
    parts.emplace_back(text.substr(from));
    return parts;
}

// For exports with CR LF only: the text is split at LF, the empty part after the final LF is
// removed, and the CR is taken off each line.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines = Split(text, '\n');
    EXPECT_EQ(lines.back(), "") << "the last line ends";
    lines.pop_back();
    for (std::string& line : lines) {
        EXPECT_TRUE(!line.empty() && line.back() == '\r') << line;
        line.pop_back();
    }
    return lines;
}

// Each index line "key|offset" points at the start of a data line that
// begins with that key.
void ExpectIndexPointsAtKeys(const std::string& data, const std::string& index)
{
    const std::vector<std::string> lines = LinesOf(index);
    // One index line for each data line; together with the checks below, this shows a data line
    // without an index entry.
    EXPECT_EQ(lines.size(), LinesOf(data).size());
    for (const std::string& line : lines) {
        const std::vector<std::string> fields = Split(line, '|');
        ASSERT_EQ(fields.size(), 2u) << line;
        const size_t offset = std::stoull(fields[1]);
        // Stops here on an offset past the end, since the next two checks read the data at that
        // position.
        ASSERT_LT(offset, data.size()) << line;
        EXPECT_TRUE(offset == 0 || data[offset - 1] == '\n') << line;
        // The bar is part of the comparison, so key "1" does not match a line that begins with
        // "12|".
        EXPECT_EQ(data.compare(offset, fields[0].size() + 1, fields[0] + "|"), 0) << line;
    }
}

class AlfirinGeneratedTest : public AlfirinTest {
protected:
    // Each order has its own base name, so the two exports lie side by side in the folder. The
    // contents are returned as text, by extension.
    std::map<std::string, std::string> Export(AlfirinSort sort)
    {
        const AlfirinFiles files = AlfirinFileNames(out.File(sort == AlfirinSort::Alphabetical ? "abc" : "ids"));
        ScriptedProgress progress;
        EXPECT_TRUE(WriteAlfirinFiles(*file, FullSettings(sort, AlfirinHost::Windows), files, progress));
        return Contents(files);
    }
};

TEST_F(AlfirinGeneratedTest, TheFilesOfTenThousandAnimalsAgreeWithThemselves)
{
    // The fixture's breed is closed before the generator writes a data set under the same name.
    // The file pointer must then be taken again from the reopened breed, as the old one belonged
    // to the closed one.
    CloseBreedFile(CurrentBreedFile);
    ASSERT_EQ(GenerateBreedDataSet(name, {kAnimals, 45, 15}).error, "");
    CurrentBreedFile = Open();
    file = CurrentBreedFile.get();
    ASSERT_TRUE(file);
    // Only the apostrophe choice and the word size are used from these settings, to recompute the
    // words; they have to match what Export passes.
    const AlfirinSettings settings = FullSettings(AlfirinSort::Alphabetical, AlfirinHost::Windows);

    const auto alphabetical = Export(AlfirinSort::Alphabetical);
    const auto database = Export(AlfirinSort::DatabaseOrder);
    for (const auto* files : {&alphabetical, &database}) {
        ExpectIndexPointsAtKeys(files->at(".dbw"), files->at(".ixw"));
        ExpectIndexPointsAtKeys(files->at(".brw"), files->at(".bxw"));

        // The word lists recomputed from the names, in export order.
        std::map<std::string, std::vector<std::string>> words;
        // A name can contain the same word twice, but its identifier is listed once for that word.
        // The set remembers the pairs already seen, while the vectors in words keep the export
        // order that a set would lose.
        std::set<std::pair<std::string, std::string>> listed;    // word, identifier
        std::map<std::string, std::vector<std::string>> animals; // by identifier: the fields
        size_t withBothParents = 0;
        for (const std::string& line : LinesOf(files->at(".dbw"))) {
            std::vector<std::string> fields = Split(line, '|');
            ASSERT_EQ(fields.size(), 17u) << line;
            for (const std::string& word : AlfirinNameWords(fields[1], settings.noApostrophe, settings.wordSize)) {
                if (listed.emplace(word, fields[0]).second)
                    words[word].push_back(fields[0]);
            }
            // An animal with only one known parent belongs to no litter, so it is not counted.
            withBothParents += !fields[3].empty() && !fields[4].empty();
            // std::move is only a cast, so fields[0] is still intact when it is read as the key;
            // the vector is emptied by the assignment that follows.
            animals[fields[0]] = std::move(fields);
        }
        EXPECT_EQ(animals.size(), static_cast<size_t>(kAnimals));
        std::string recomputed;
        // The map walks its words in sorted order, the order the name index must have, so the
        // whole file can be compared as one text.
        for (const auto& [word, identifiers] : words) {
            recomputed += word + "|";
            for (size_t i = 0; i < identifiers.size(); ++i)
                recomputed += (i ? "," : "") + identifiers[i];
            recomputed += "\r\n";
        }
        EXPECT_EQ(files->at(".kxw"), recomputed);

        // Every animal with both parents is in one litter line of its parents.
        size_t offspring = 0;
        for (const std::string& line : LinesOf(files->at(".brw"))) {
            const std::vector<std::string> fields = Split(line, '|');
            // Parent lines have two fields, the parent and its litter keys; litter lines have
            // four: key, sire, dam and offspring.
            if (fields.size() == 2)
                continue; // a parent's line
            ASSERT_EQ(fields.size(), 4u) << line;
            for (const std::string& child : Split(fields[3], ',')) {
                ++offspring;
                // Fields 3 and 4 of the main data are the sire and the dam, which must be those
                // named in the litter line.
                EXPECT_EQ(animals[child][3], fields[1]) << line;
                EXPECT_EQ(animals[child][4], fields[2]) << line;
            }
        }
        // The loop above checks only the offspring that are listed; this total shows when one is
        // left out.
        EXPECT_EQ(offspring, withBothParents);
    }

    // The same lines in another order.
    std::vector<std::string> byName = LinesOf(alphabetical.at(".dbw"));
    std::vector<std::string> byIdentifier = LinesOf(database.at(".dbw"));
    // Compared before sorting, to show that the chosen order has an effect at all. After sorting,
    // the lines must be equal, so the order changes no field of any animal.
    EXPECT_NE(byName, byIdentifier);
    std::sort(byName.begin(), byName.end());
    std::sort(byIdentifier.begin(), byIdentifier.end());
    EXPECT_EQ(byName, byIdentifier);
}

} // namespace
