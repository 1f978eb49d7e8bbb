// The chart's layout: box places, row height, what each box shows on screen
// and on paper, brackets, annotations and the subject left out under a
// heading.
#include "reports/pedigree_chart.h"
#include "tests/reports/chart_fixture.h"

using namespace reports_test;

namespace {

// The name line drawn for `position`: the text whose left and top are the box's.
const ChartText* NameAt(const PedigreeChart& chart, int32_t position, TextMeasurer& measurer)
{
    // The match uses the text's own font, so a bold or fitted name is still found: its top is the
    // box's centre line less half the height measured in that font. The first match in drawing
    // order wins, and the returned pointer refers into the chart, so the chart must outlive it.
    for (const ChartItem& item : chart.drawing.items) {
        const auto* text = std::get_if<ChartText>(&item);
        if (text && text->x == chart.geometry.PositionX(position) &&
            text->top == chart.geometry.PositionY(position) - measurer.TextHeight(text->font) / 2)
            return text;
    }
    // Callers test for null where a box may be missing; a text that is off by one pixel in either
    // direction also ends here.
    return nullptr;
}

// Finds a box's detail lines by place alone. They are indented from the name by more than 0 and at
// most the chart's gap, which leaves out the name itself and the next generation's column. The
// limit of 200 pixels keeps out the boxes further down, so a test needs rows that are spaced
// widely enough. The texts come back in drawing order.
std::vector<std::string> TextsBelow(const PedigreeChart& chart, const ChartText& name)
{
    std::vector<std::string> below;
    for (const ChartText& text : Texts(chart.drawing)) {
        if (text.x > name.x && text.x <= name.x + chart.gap && text.top > name.top && text.top < name.top + 200)
            below.push_back(text.text);
    }
    return below;
}

} // namespace

TEST(ChartGeometry, BoxesCentreBetweenTheirParentsAndGenerationsSpreadAcross)
{
    // Left 5, top 7, width 1000, height 803. The odd height and the offsets make rounding and a
    // forgotten left or top visible in the expected numbers.
    const ChartArea area{5, 7, 1000, 803};
    const ChartGeometry chart(area, 3, 200, false);
    EXPECT_EQ(chart.PositionY(0), 803 / 2 + 7);
    EXPECT_EQ(chart.PositionY(1), 803 / 4 + 7);
    // The product is taken before the division: 3 * 803 / 4 is 602, while 3 * (803 / 4) would give
    // 600. Box k of generation g, counted from 0, sits at (2k + 1) / 2^(g + 1) of the height, so
    // the last of eight is at 15/16.
    EXPECT_EQ(chart.PositionY(2), 3 * 803 / 4 + 7);
    EXPECT_EQ(chart.PositionY(3), 803 / 8 + 7);
    EXPECT_EQ(chart.PositionY(14), 15 * 803 / 16 + 7);
    // Generation g starts at g (W - widest) div N.
    EXPECT_EQ(chart.PositionX(0), 5);
    // 800 is the width 1000 less the widest text, 200, which leaves the last generation room to
    // end at the right edge. One third of it is 266, so x is 271.
    EXPECT_EQ(chart.PositionX(2), 800 / 3 + 5);
    EXPECT_EQ(chart.PositionX(6), 2 * 800 / 3 + 5);
    EXPECT_EQ(chart.PositionX(14), 800 + 5);

    // Without the subject's column the same 800 pixels are shared by two steps instead of three:
    // generation 2 moves from 538 to 405, while generation 3 stays at 805. The vertical places
    // don't change.
    const ChartGeometry excluded(area, 3, 200, true);
    EXPECT_EQ(excluded.PositionX(1), 5) << "generation 1 at the left edge";
    EXPECT_EQ(excluded.PositionX(5), 800 / 2 + 5);
    EXPECT_EQ(excluded.PositionX(7), 800 + 5);
    EXPECT_EQ(excluded.PositionY(2), chart.PositionY(2));
}

TEST(ChartGeometry, RowHeightLeavesTwoRowsForCertificationOnlyWithAFittedFontOnPaper)
{
    // Three generations have 1 + 2 + 4 + 8 = 15 boxes in distinct rows. The two extra rows appear
    // when paper, fitted font and certification come together; each of the first three cases lacks
    // one of these conditions.
    struct Case {
        ChartCanvas canvas;
        bool adjust;
        bool certification;
        int32_t rows;
    };
    for (const Case& c : {Case{ChartCanvas::Screen, true, true, 15}, Case{ChartCanvas::Paper, false, true, 15},
                          Case{ChartCanvas::Paper, true, false, 15}, Case{ChartCanvas::Paper, true, true, 17}}) {
        PedigreeChartSettings settings;
        settings.canvas = c.canvas;
        settings.generations = 3;
        settings.adjustFontSize = c.adjust;
        settings.certification = c.certification;
        // Integer division: 1000 pixels give rows of 66 with 15 rows and of 58 with 17. The row
        // count is printed on failure to tell the cases apart.
        EXPECT_EQ(ChartRowHeight(settings, 1000), 1000 / c.rows) << c.rows;
    }
}

// Setting 0 gives colour 0 for titled names, settings 1 and 7 give one colour for the three kinds
// of titled name, and setting 2 gives each kind its own.
TEST(TitleColors, FollowTheDisplaySetting)
{
    EXPECT_EQ(TitleColorsOf(0).before, 0);
    EXPECT_EQ(TitleColorsOf(0).both, 0);
    for (const int32_t setting : {1, 7}) {
        EXPECT_EQ(TitleColorsOf(setting).before, 0x0000FF) << setting;
        EXPECT_EQ(TitleColorsOf(setting).after, 0x0000FF) << setting;
        EXPECT_EQ(TitleColorsOf(setting).both, 0x0000FF) << setting;
    }
    EXPECT_EQ(TitleColorsOf(2).before, 0x0000FF);
    EXPECT_EQ(TitleColorsOf(2).after, 0x008000);
    EXPECT_EQ(TitleColorsOf(2).both, 0x000080);
}

class PedigreeChartTest : public ChartTest {
protected:
    // The default area starts at 10, 20 instead of the origin, so a layout that forgets the offset
    // fails. The file and the measurer come from the fixture and are shared by the charts of one
    // test.
    PedigreeChart Draw(const PedigreeChartSettings& settings, const AnimalNameResults& subject,
                       ChartArea area = {10, 20, 3000, 1500})
    {
        return DrawPedigreeBody(*file, subject, settings, area, measurer);
    }
};

TEST_F(PedigreeChartTest, ThreeGenerationsOnPaperDrawFifteenBoxesInRowsOfTheFittedFont)
{
    PedigreeChartSettings settings = Paper(3);
    settings.adjustFontSize = true;
    settings.certification = true;
    // The height 1700 is chosen for the 17 rows of a fitted, certified paper chart: 1700 / 17 =
    // 100, the row height expected below.
    const PedigreeChart chart = Draw(settings, Pup(), {0, 0, 3000, 1700});
    EXPECT_EQ(chart.rowHeight, 100);
    EXPECT_EQ(chart.font.height, 100) << "the character height is the row height";
    // 15 names plus one separate text for the sex; unknown ancestors count too, since their boxes
    // hold underscores.
    EXPECT_EQ(Texts(chart.drawing).size(), 16u) << "the names and the subject's sex, whatever the masks";
    EXPECT_EQ(CountOf(chart.drawing, "(D)  "), 1);
    EXPECT_EQ(chart.caption, "Pedigree of " + Titled("Subject Pup"));
    for (int32_t position = 0; position < 15; ++position)
        EXPECT_NE(NameAt(chart, position, measurer), nullptr) << position;
    EXPECT_EQ(chart.gap, 2 * FakeMeasurer::CharWidth(chart.font));
    // The offset is a third of the character height, rounded down to 33.
    EXPECT_EQ(chart.bracketOffset, 100 / 3);
}

TEST_F(PedigreeChartTest, ASubjectWithoutAncestorsShowsUnderscoresWithBracketsInEveryOtherBox)
{
    // The animal has no parents in the table, so positions 1 to 14 are unknown. The identifier is
    // read from ids after the table has been stored.
    StoreTable({{.name = "Lonely", .sex = 'B'}});
    const PedigreeChart chart = Draw(Paper(3), {"Lonely", ids["Lonely"]});
    ASSERT_NE(NameAt(chart, 0, measurer), nullptr);
    EXPECT_EQ(NameAt(chart, 0, measurer)->text, "Lonely");
    for (int32_t position = 1; position < 15; ++position) {
        const ChartText* box = NameAt(chart, position, measurer);
        ASSERT_NE(box, nullptr) << position;
        EXPECT_EQ(box->text, std::string(32, '_')) << position;
    }
    // Boxes 0 to 6 each have a bracket to their sire and one to their dam,
    // each a vertical and a horizontal line.
    EXPECT_EQ(ItemsOf<ChartLine>(chart.drawing).size(), 7u * 4u);
}

TEST_F(PedigreeChartTest, ATypedSubjectAndParentsShowTheirNamesAndUnknownGrandparents)
{
    // Names and identifiers alternate: subject, sire, dam. The typed identifiers stand for names
    // without a record, so the names must come from this argument, and there is no parent link to
    // follow beyond generation 1.
    const PedigreeChart chart =
        Draw(Paper(2), {"Stranger", kTypedSubject, "Typed Sire", kTypedSire, "Typed Dam", kTypedDam});
    const char* expected[] = {"Stranger", "Typed Sire", "Typed Dam"};
    for (int32_t position = 0; position < 3; ++position) {
        ASSERT_NE(NameAt(chart, position, measurer), nullptr) << position;
        EXPECT_EQ(NameAt(chart, position, measurer)->text, expected[position]);
    }
    for (int32_t position = 3; position < 7; ++position)
        EXPECT_EQ(NameAt(chart, position, measurer)->text, std::string(32, '_')) << position;
    EXPECT_EQ(chart.caption, "Pedigree of Stranger");
}

TEST_F(PedigreeChartTest, ALineBredAncestorStandsInEachOfItsBoxesWithAnAnnotationForEach)
{
    // Built directly instead of with Paper(), so the canvas stays at its default, the screen, and
    // the font height has to be given here.
    PedigreeChartSettings settings;
    settings.generations = 2;
    settings.annotated = true;
    settings.font.height = 20;
    const PedigreeChart chart = Draw(settings, Pup());
    const std::string greatSire = Titled("Great Sire");
    // The parents of position p are 2p + 1 and 2p + 2. Great Sire is the sire of both parents: 2 *
    // 1 + 1 = 3 and 2 * 2 + 1 = 5. The number in front of the name is this position.
    EXPECT_EQ(NameAt(chart, 3, measurer)->text, "(3) " + greatSire);
    EXPECT_EQ(NameAt(chart, 5, measurer)->text, "(5) " + greatSire);
    EXPECT_EQ(NameAt(chart, 0, measurer)->text, Titled("Subject Pup")) << "the subject is not numbered";
    ASSERT_EQ(chart.annotations.size(), 2u) << "only Great Sire has notes";
    // Entries follow the positions and are not merged by animal, so the same identifier comes
    // twice; merging is left to the annotation pages.
    EXPECT_EQ(chart.annotations[0].permID, ids["Great Sire"]);
    EXPECT_EQ(chart.annotations[0].position, 3);
    EXPECT_EQ(chart.annotations[1].position, 5);
    // The screen keeps a rectangle per position for hovering.
    ASSERT_EQ(chart.nameRectangles.size(), 7u);
    // The index is the position, which is why unknown boxes need a rectangle as well.
    const NameRectangle& fifth = chart.nameRectangles[5];
    EXPECT_EQ(fifth.permID, ids["Great Sire"]);
    EXPECT_EQ(fifth.x1, chart.geometry.PositionX(5));
    EXPECT_EQ(fifth.x2 - fifth.x1, measurer.TextWidth(fifth.text, chart.font));
    EXPECT_EQ(fifth.y2 - fifth.y1, chart.font.height);
    // Position 6, the dam of Dam One, is unknown: its rectangle is kept with identifier 0 so that
    // the indexes of the others hold.
    EXPECT_EQ(chart.nameRectangles[6].permID, 0);
}

TEST_F(PedigreeChartTest, TheScreenShowsTheSubjectsRegistrationAndSexUnderItsName)
{
    PedigreeChartSettings settings;
    settings.generations = 3;
    settings.font.height = 20;
    const PedigreeChart chart = Draw(settings, Pup(), {0, 0, 2000, 1500});
    // On screen the registration and the sex share one line, and the sex comes last without
    // brackets; on paper it is written as "(D)" in front.
    const ChartText line = TextOf(chart.drawing, "SP5 D");
    EXPECT_EQ(line.x, chart.geometry.PositionX(0));
    EXPECT_EQ(FontSize(line.font, 96), FontSize(chart.font, 96) * 3 / 4);
    EXPECT_EQ(Texts(chart.drawing).size(), 16u) << "no other detail lines on screen";
}

TEST_F(PedigreeChartTest, DetailLinesOnPaperFollowTheMaskOfTheirGeneration)
{
    PedigreeChartSettings settings = Paper(2);
    // The index of a mask is the generation, so this one governs positions 1 and 2 and leaves the
    // subject and the grandparents as Paper() set them.
    settings.levelMasks[1] =
        kMaskUnderTitles | kMaskRegNumber | kMaskDescription | kMaskClearances | kMaskAltRegistration;
    const PedigreeChart chart = Draw(settings, Pup());
    const ChartText dam = *NameAt(chart, 2, measurer);
    // The under-titles take a line of their own; the other items are joined in a fixed order, each
    // followed by a space, which explains the space at the end.
    EXPECT_EQ(TextsBelow(chart, dam),
              (std::vector<std::string>{Recalled("Dam One").GetSubTitles(), "DO4 UKC U5 Sable Hips OFA-G "}));
    // Sire One falls under the same mask, but items without a value add neither text nor an empty
    // line.
    EXPECT_EQ(TextsBelow(chart, *NameAt(chart, 1, measurer)), std::vector<std::string>{"SO3 "});
    EXPECT_TRUE(TextsBelow(chart, *NameAt(chart, 3, measurer)).empty()) << "generation 2 has no bits";
    const ChartText detail = TextOf(chart.drawing, "SO3 ");
    EXPECT_EQ(FontSize(detail.font, 96), FontSize(chart.font, 96) * 2 / 3);
    EXPECT_EQ(detail.top, NameAt(chart, 1, measurer)->top + chart.font.height) << "just below the name line";

    // With customization bit 0x800 the number stands on the name line instead.
    settings.registrationOnNameLine = true;
    const PedigreeChart onNameLine = Draw(settings, Pup());
    EXPECT_EQ(NameAt(onNameLine, 1, measurer)->text, Titled("Sire One") + "  SO3");
    // The number moves rather than being shown twice, and with nothing else to show the detail
    // line disappears.
    EXPECT_TRUE(TextsBelow(onNameLine, *NameAt(onNameLine, 1, measurer)).empty());
    EXPECT_EQ(NameAt(onNameLine, 3, measurer)->text, Titled("Great Sire")) << "not in generation 2's mask";
}

TEST_F(PedigreeChartTest, ADetailLineExceedsTheWrapWidthOnlyByItsLastItem)
{
    PedigreeChartSettings settings = Paper(2);
    settings.levelMasks[1] = kMaskRegNumber | kMaskDescription | kMaskClearances | kMaskAltRegistration;
    // A first chart on a wide area supplies the detail font, the gap and the widest text. The
    // narrow width is calculated from them, so both charts must use the same font.
    const PedigreeChart wide = Draw(settings, Pup());
    const int32_t detailChar = FakeMeasurer::CharWidth(TextOf(wide.drawing, "SO3 ").font);
    // w = (W - widest) div N - 2g: make it five detail characters wide.
    const int32_t width = 2 * (5 * detailChar + 2 * wide.gap) + wide.widestWidth;
    const PedigreeChart narrow = Draw(settings, Pup(), {0, 0, width, 1500});
    // Solving the formula backwards: (width - widest) / 2 = 5 characters + 2 gaps, and taking off
    // the 2 gaps leaves exactly 5 characters. The assertion stops the test if that no longer
    // holds, as the lines below would then mean nothing.
    ASSERT_EQ(narrow.wrapWidth, 5 * detailChar);
    // "DO4 " is still under five characters, so "UKC U5 " joins it and ends the line at 11. "Sable
    // " already fills the width by itself, and the clearance starts a third line. An item is not
    // split.
    EXPECT_EQ(TextsBelow(narrow, *NameAt(narrow, 2, measurer)),
              (std::vector<std::string>{"DO4 UKC U5 ", "Sable ", "Hips OFA-G "}));
}

TEST_F(PedigreeChartTest, UnderAHeadingTheSubjectsBoxLeavesOutWhatTheHeadingShows)
{
    PedigreeChartSettings settings = Paper(2);
    settings.levelMasks[0] = kMaskRegNumber | kMaskPublished | kMaskBirth | kMaskDeath | kMaskDescription;
    const PedigreeChart withoutHeading = Draw(settings, Pup());
    EXPECT_EQ(TextsBelow(withoutHeading, *NameAt(withoutHeading, 0, measurer)),
              std::vector<std::string>{"(D)  SP5 06/2005 Born: 03/14/2005 Died: 01/02/2015 Black "});
    // The heading takes over the sex, registration, publication, birth and death although their
    // bits are still set; the description remains in the box.
    settings.printHeading = true;
    const PedigreeChart underHeading = Draw(settings, Pup());
    EXPECT_EQ(TextsBelow(underHeading, *NameAt(underHeading, 0, measurer)), std::vector<std::string>{"Black "});
}

TEST_F(PedigreeChartTest, TitledNamesTakeTheTitleColoursOnScreenAndOnPaperWhenAsked)
{
    struct Box {
        int32_t position;
        const char* animal;
        // A pointer to member lets one table of boxes serve each setting: the field is chosen here
        // and read later from the colours of the setting at hand.
        int32_t TitleColors::*color; // nullptr: the canvas colour
    };
    const Box boxes[] = {{1, "Sire One", &TitleColors::before},
                         {2, "Dam One", &TitleColors::both},
                         {3, "Great Sire", &TitleColors::after},
                         {4, "Great Dam", nullptr}};
    for (const int32_t setting : {0, 1, 2}) {
        const TitleColors colors = TitleColorsOf(setting);
        PedigreeChartSettings screen;
        screen.generations = 2;
        screen.titleColors = colors;
        screen.font.height = 20;
        PedigreeChartSettings paperInColor = Paper(2);
        paperInColor.titleColors = colors;
        paperInColor.titlesInColor = true;
        // Both canvases must give the same colours once "Titles in Color" is on for paper.
        for (const PedigreeChartSettings& settings : {screen, paperInColor}) {
            const PedigreeChart chart = Draw(settings, Pup());
            for (const Box& box : boxes) {
                SCOPED_TRACE(std::string(box.animal) + " with setting " + std::to_string(setting));
                // An explicit colour of 0, as with setting 0, differs from no colour at all: a
                // titled name holds 0, while the untitled Great Dam holds nullopt.
                const std::optional<int32_t> expected =
                    box.color ? std::optional<int32_t>(colors.*box.color) : std::nullopt;
                EXPECT_EQ(NameAt(chart, box.position, measurer)->color, expected);
            }
        }
    }
    // On paper without "Titles in Color" every name has the canvas colour;
    // "Bold Titles" makes titled names bold.
    PedigreeChartSettings plain = Paper(2);
    // The colours are filled in on purpose, to show that they have no effect on paper while
    // titlesInColor is off.
    plain.titleColors = TitleColorsOf(2);
    plain.boldTitles = true;
    const PedigreeChart chart = Draw(plain, Pup());
    for (const Box& box : boxes) {
        EXPECT_EQ(NameAt(chart, box.position, measurer)->color, std::nullopt) << box.animal;
        EXPECT_EQ(NameAt(chart, box.position, measurer)->font.bold, box.color != nullptr) << box.animal;
    }
}

TEST_F(PedigreeChartTest, TheWidestLastGenerationTextCountsTheNumberAndTheRegistration)
{
    // The dam's name has 38 characters, more than the 32 underscores of an unknown box, so it
    // decides the width. As the dam of the subject she stands at position 2, in the last
    // generation of this chart.
    StoreTable(
        {{.name = "Great Dam of the Very Long Kennel Name", .sex = 'B', .akc = "GD9"},
         {.name = "Sire Two", .sex = 'D', .sire = "Great Sire", .dam = "Great Dam of the Very Long Kennel Name"}});
    const AnimalNameResults subject{"Sire Two", ids["Sire Two"]};
    PedigreeChartSettings settings = Paper(1);
    // The measurer gives each character the same width, so widths can be written as character
    // counts. This works because the names keep the settings' font here.
    const int32_t charWidth = FakeMeasurer::CharWidth(settings.font);
    EXPECT_EQ(Draw(settings, subject).widestWidth, 38 * charWidth);
    settings.annotated = true;
    EXPECT_EQ(Draw(settings, subject).widestWidth, (4 + 38) * charWidth) << "with \"(2) \"";
    // The settings build up from step to step. The number on the name line also needs its bit in
    // the mask of generation 1, and "  GD9" adds five characters for a total of 47.
    settings.registrationOnNameLine = true;
    settings.levelMasks[1] = kMaskRegNumber;
    EXPECT_EQ(Draw(settings, subject).widestWidth, (4 + 38 + 5) * charWidth) << "with \"  GD9\"";
    // Unknown or short names leave 32 underscores the widest.
    EXPECT_EQ(Draw(Paper(2), Pup()).widestWidth, 32 * charWidth);
}

TEST_F(PedigreeChartTest, TheSubjectLeavesTheChartOnlyOnPaperWithBothHeadingAndExclusionTicked)
{
    const ChartArea area{10, 20, 3000, 1500};
    const std::string subject = Titled("Subject Pup");
    PedigreeChartSettings settings = Paper(3);
    settings.excludeMain = true; // stored, but no heading in this run
    PedigreeChart chart = Draw(settings, Pup(), area);
    EXPECT_EQ(TextOf(chart.drawing, subject).x, area.left);
    // With the subject's column kept, generation 1 starts further right; this is the opposite of
    // the check after the heading is switched on.
    EXPECT_GT(chart.geometry.PositionX(1), area.left);

    settings.printHeading = true;
    chart = Draw(settings, Pup(), area);
    // The drawing holds the chart body without the heading, so no other text can supply the
    // subject's name.
    EXPECT_EQ(CountOf(chart.drawing, subject), 0);
    EXPECT_EQ(chart.geometry.PositionX(1), area.left) << "generation 1 starts at the left edge";
    EXPECT_EQ(NameAt(chart, 1, measurer)->text, Titled("Sire One"));

    // Heading and exclusion both stay set; the canvas is the one difference from the chart before.
    PedigreeChartSettings screen = settings;
    screen.canvas = ChartCanvas::Screen;
    chart = Draw(screen, Pup(), area);
    EXPECT_EQ(TextOf(chart.drawing, subject).x, area.left) << "the screen always shows the subject";
}
