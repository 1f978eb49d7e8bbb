// A small pedigree for the chart and page tests, measured by a fake
// measurer whose widths and heights follow from the font alone: a
// character is half the font's height wide (one more in bold), and a line
// is as high as the font.
//
//   Subject Pup (D)  sire Sire One (MACH before the name)
//                    dam  Dam One (CH after, MACH before, OFA under)
//   Sire One         sire Great Sire (CH, two notes), dam Great Dam
//   Dam One          sire Great Sire again (line breeding), dam unknown
#pragma once

#include "reports/chart_drawing.h"
#include "reports/pedigree_chart.h"
#include "tests/reports/animal_table_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace reports_test {

class FakeMeasurer : public TextMeasurer {
public:
    static int32_t CharWidth(const ChartFont& font) { return std::max(1, font.height / 2) + (font.bold ? 1 : 0); }
    int32_t TextWidth(std::string_view text, const ChartFont& font) override
    {
        return static_cast<int32_t>(text.size()) * CharWidth(font);
    }
    int32_t TextHeight(const ChartFont& font) override { return font.height; }
};

inline std::vector<ChartText> Texts(const ChartDrawing& drawing)
{
    std::vector<ChartText> texts;
    for (const ChartItem& item : drawing.items) {
        if (const auto* text = std::get_if<ChartText>(&item))
            texts.push_back(*text);
    }
    return texts;
}

template <typename Item>
std::vector<Item> ItemsOf(const ChartDrawing& drawing)
{
    std::vector<Item> found;
    for (const ChartItem& item : drawing.items) {
        if (const auto* typed = std::get_if<Item>(&item))
            found.push_back(*typed);
    }
    return found;
}

// The first text that is exactly `text`; a missing one fails the test.
inline ChartText TextOf(const ChartDrawing& drawing, const std::string& text)
{
    for (const ChartText& item : Texts(drawing)) {
        if (item.text == text)
            return item;
    }
    ADD_FAILURE() << "no text \"" << text << "\"";
    return {};
}

inline int CountOf(const ChartDrawing& drawing, const std::string& text)
{
    const std::vector<ChartText> texts = Texts(drawing);
    return static_cast<int>(
        std::count_if(texts.begin(), texts.end(), [&](const ChartText& item) { return item.text == text; }));
}

class ChartTest : public AnimalTableTest {
protected:
    void SetUp() override
    {
        AnimalTableTest::SetUp();
        file->SetBreedFullName("Briard");
        SetTitles({{"CH"}, {"GCH"}, {"CD"}, {"OFA", PlaceUnder}, {"MACH", PlaceBefore}});
        SetHeadings({"Hips", "Eyes"});
        StoreTable({
            {.name = "Great Sire",
             .sex = 'D',
             .akc = "GS1",
             .titles = {{1, 11706}},
             .notes = {"Sound hips", "", "Lovely head"}},
            {.name = "Great Dam", .sex = 'B', .akc = "GD2"},
            {.name = "Sire One",
             .sex = 'D',
             .sire = "Great Sire",
             .dam = "Great Dam",
             .akc = "SO3",
             .titles = {{5, 11901}}},
            {.name = "Dam One",
             .sex = 'B',
             .sire = "Great Sire",
             .akc = "DO4",
             .titles = {{1, 12001}, {5, 12002}, {4, 12003}},
             .clearances = {"OFA-G"},
             .description = "Sable",
             .dualBody = "UKC",
             .dualReg = "U5"},
            {.name = "Subject Pup",
             .sex = 'D',
             .sire = "Sire One",
             .dam = "Dam One",
             .akc = "SP5",
             .born = "03/14/2005",
             .died = "01/02/2015",
             .titles = {{0, 12506}, {2, 12601}},
             .clearances = {"", "CERF"},
             .breeders = {"Ann Breeder", "", "Bob Breeder"},
             .owners = {"Olive Owner"},
             .description = "Black"},
        });
    }

    AnimalNameResults Pup()
    {
        return {"Subject Pup", ids["Subject Pup"], "Sire One", ids["Sire One"], "Dam One", ids["Dam One"]};
    }

    std::string Titled(const std::string& animal) { return Recalled(animal).GetNameAndTitle(); }

    // Paper without fitted fonts: the body font is 30 pixels high at 96 dpi.
    static PedigreeChartSettings Paper(int32_t generations)
    {
        PedigreeChartSettings settings;
        settings.canvas = ChartCanvas::Paper;
        settings.generations = generations;
        settings.font.height = 30;
        return settings;
    }

    FakeMeasurer measurer;
};

} // namespace reports_test
