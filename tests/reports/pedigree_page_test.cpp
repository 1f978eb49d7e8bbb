// The printed page around the chart: its place on the paper, the border,
// the heading, the logo, the certification, breeders and owners, the pages
// of notes, and the names of saved pictures.
#include "reports/pedigree_file_names.h"
#include "reports/pedigree_page.h"
#include "tests/reports/chart_fixture.h"

using namespace reports_test;

TEST(PedigreePageGeometry, TheLargestMarginGoesOnEverySideAndShiftsAreInPoints)
{
    // 600 dpi, unprintable 0.5 in on the left and 0.25 in elsewhere, a
    // printable area of 10 by 8 in on paper of 10.75 by 8.5 in.
    const PrinterMargins margins{300, 150, 150, 150};
    // The origin is measured from the printable area, so the unprintable margin is added back to
    // get the distance from the paper's edge. The largest margin is 300, which puts the origin at
    // 0 across and at 150 down.
    const PrinterViewport plain = SetPrinterViewport(margins, 600, 600, 0, 0, 6000, 4800);
    EXPECT_EQ(plain.originX + margins.left, 300) << "0.5 in from the paper's left edge";
    EXPECT_EQ(plain.originY + margins.top, 300) << "0.5 in from the top edge";
    // The paper is 6000 + 300 + 150 = 6450 pixels wide and 4800 + 150 + 150 = 5100 high. Taking
    // 300 from both sides leaves 5850 by 4500.
    EXPECT_EQ(plain.width, 6450 - 2 * 300);
    EXPECT_EQ(plain.height, 5100 - 2 * 300);

    // 36 points right and 9 points down, at 600 by 300 dpi.
    const PrinterViewport shifted = SetPrinterViewport(margins, 600, 300, 36, 9, 6000, 4800);
    // A point is 1/72 inch: 36 points at 600 dpi are 300 pixels, and 9 points at 300 dpi are 37.5,
    // cut to 37. Each axis uses its own resolution.
    EXPECT_EQ(shifted.originX, plain.originX + 300);
    EXPECT_EQ(shifted.originY, plain.originY + 37);
    // The size shrinks by the shift, so the right and bottom edges stay where they were instead of
    // moving off the paper.
    EXPECT_EQ(shifted.width, plain.width - 300);
    EXPECT_EQ(shifted.height, plain.height - 37);
}

TEST(PedigreePageGeometry, TheBorderScalesWithTheResolution)
{
    // A 600 by 600 dpi printer: scale 2; a margin of 0.20 in.
    const PedigreeBorder border = DrawPedigreeBorder(6000, 4800, true, 0x0000FF, 20, 2.0);
    ASSERT_EQ(border.frames.size(), 3u);
    // Distances from the page edge and pen widths in pixels at scale 2, outermost frame first. The
    // same distance applies on all four sides.
    const int32_t distances[] = {10, 40, 70};
    const int32_t pens[] = {10, 16, 10};
    for (size_t i = 0; i < 3; ++i) {
        const ChartFrame& frame = border.frames[i];
        EXPECT_EQ(frame.left, distances[i]);
        EXPECT_EQ(frame.top, distances[i]);
        EXPECT_EQ(frame.right, 6000 - distances[i]);
        EXPECT_EQ(frame.bottom, 4800 - distances[i]);
        EXPECT_EQ(frame.penWidth, pens[i]);
        EXPECT_EQ(frame.color, 0x0000FF);
    }
    // (0.20 in at 300 dpi + 40) x 2.
    EXPECT_EQ(border.area.left, 200);
    EXPECT_EQ(border.area.top, 200);
    // The inset of 200 is taken off on both sides, so the width and the height each lose 400.
    EXPECT_EQ(border.area.width, 6000 - 400);
    EXPECT_EQ(border.area.height, 4800 - 400);

    // At scale 1 the margin of 0.20 in is 60 pixels. Without a border the further 40 are not
    // reserved, and the chart gets that room.
    const PedigreeBorder none = DrawPedigreeBorder(3300, 2550, false, 0, 20, 1.0);
    EXPECT_TRUE(none.frames.empty());
    EXPECT_EQ(none.area.left, 60) << "the margin alone";
    EXPECT_EQ(none.area.width, 3300 - 120);
}

TEST(PedigreePageGeometry, AFittedFontShrinksFromItsStartUntilTheTextFits)
{
    FakeMeasurer measurer;
    ChartFont font;
    // 20 characters, each half the height wide (rounded down): at most 51
    // pixels high, which size 38 gives at 96 dpi (39 gives 52).
    ShrinkFontToWidth(measurer, font, std::string(20, 'x'), 500, 99, 96);
    // At 51 pixels a character is 25 wide and 20 of them take exactly 500, which still fits. At 52
    // they take 26 each, 520 in all.
    EXPECT_EQ(FontSize(font, 96), 38);
    EXPECT_EQ(font.height, 51);
    ShrinkFontToWidth(measurer, font, std::string(20, 'x'), 1, 99, 96);
    EXPECT_EQ(FontSize(font, 96), 1) << "stops at size 1";
}

TEST(PedigreePageGeometry, CertificationFitsOnOneLineOrGoesOnTwo)
{
    FakeMeasurer measurer;
    ChartFont twelve;
    SetFontSize(twelve, 12, 96); // 16 pixels: 8 per character
    // Ten characters of 8 pixels make 80, the width of the first case, so an exact fit counts as
    // fitting.
    const std::string joined(10, 'x');
    struct Case {
        const char* name;
        int32_t width;
        bool adjust;
        int32_t size;
        bool twoLines;
    };
    // For a width of 60, size 11 is 15 pixels high with 7 per character, 70 in all, and size 10 is
    // 13 high with 6 per character, exactly 60. Where shrinking can't help, the text keeps its
    // starting size 12 and goes on two lines.
    for (const Case& c : {Case{"fits", 80, true, 12, false}, Case{"shrinks by two", 60, true, 10, false},
                          Case{"never fits", 1, true, 12, true}, Case{"too wide, not fitted", 60, false, 12, true}}) {
        const CertificationFit fit = FitCertification(measurer, twelve, joined, c.width, c.adjust, 96);
        EXPECT_EQ(FontSize(fit.font, 96), c.size) << c.name;
        EXPECT_EQ(fit.twoLines, c.twoLines) << c.name;
    }
}

TEST(PedigreePageGeometry, TheLogoTakesTheBoxThatLetsItGrowMost)
{
    // The growth is the smaller of the two side ratios, which keeps the proportions. Box A gives
    // min(300 / 200, 300 / 100) = 1.5 and box B gives min(500 / 200, 200 / 100) = 2, so the
    // picture becomes 400 by 200.
    const PictureSize logo{200, 100};
    // Box B lets it grow to twice its size, box A to 1.5 times.
    std::optional<ChartPicture> place = CornerLogoPlace(10, 20, {300, 300}, {500, 200}, logo);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->left, 10);
    EXPECT_EQ(place->top, 20);
    EXPECT_EQ(place->right, 10 + 400);
    EXPECT_EQ(place->bottom, 20 + 200);
    // Box B now allows only half the size, so box A wins with 300 by 150. The left and top corner
    // is the same whichever box is taken.
    place = CornerLogoPlace(10, 20, {300, 300}, {100, 50}, logo);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->right, 10 + 300);
    EXPECT_EQ(place->bottom, 20 + 150);
    // A negative side means that there is no room; with both boxes unusable the result is empty
    // and no logo is placed.
    EXPECT_FALSE(CornerLogoPlace(10, 20, {-5, 100}, {-1, -1}, logo)) << "no room left of the chart";

    // The watermark may fill 80 % of the area, here 800 by 400. The square picture grows to 400 by
    // 400 and is centred: 10 + (1000 - 400) / 2 = 310 and 20 + (500 - 400) / 2 = 70.
    const ChartPicture watermark = WatermarkPlace({10, 20, 1000, 500}, {100, 100});
    EXPECT_EQ(watermark.left, 310);
    EXPECT_EQ(watermark.top, 70);
    EXPECT_EQ(watermark.right, 710);
    EXPECT_EQ(watermark.bottom, 470);

    // The limit is again 80 % of the area, 800 by 800, and the width decides: 2000 by 500 is
    // scaled by 0.4 to 800 by 200.
    EXPECT_EQ(LogoBitmapSize({true, {2000, 500}}, {0, 0, 1000, 1000}), (PictureSize{800, 200}));
    EXPECT_EQ(LogoBitmapSize({true, {20, 5}}, {0, 0, 1000, 1000}), (PictureSize{20, 5})) << "never enlarged";
    // Without a loaded picture there are no proportions to keep, so the whole 80 % box is used.
    EXPECT_EQ(LogoBitmapSize({false, {}}, {0, 0, 1000, 500}), (PictureSize{800, 400})) << "the error picture";
}

TEST(PedigreeFileNames, CleanNamesKeepFiftyCharactersWithoutUnsafeOnes)
{
    // Unsafe characters are dropped, not replaced, while dots and spaces stay.
    EXPECT_EQ(CleanFileName("CH. Shadow/Light*"), "CH. ShadowLight");
    EXPECT_EQ(CleanFileName("a\"b*c/d:e<f>g?h\\i|j"), "abcdefghij");
    // The cut at 50 keeps 49 letters and one question mark, which cleaning then removes. Cleaning
    // first would have let the "t" of "tail" in as the 50th character.
    EXPECT_EQ(CleanFileName(std::string(49, 'n') + "??" + "tail"), std::string(49, 'n')) << "cut, then cleaned";
    EXPECT_EQ(CleanFileName(std::string(60, 'n')), std::string(50, 'n'));
    // A separator is put in when the folder lacks one and is not doubled when it is there, as the
    // next line checks.
    EXPECT_EQ(YearbookFileName("/data/Reports", "CH. Shadow/Light*"), "/data/Reports/CH. ShadowLight.jpg");
    EXPECT_EQ(YearbookFileName("/data/Reports/", "CH. Shadow"), "/data/Reports/CH. Shadow.jpg");
}

class PedigreePageTest : public ChartTest {
protected:
    // The common start for the page tests. Fitting is off, so the font heights given here are the
    // ones drawn, and the heading's 40 and the body's 20 make positions easy to calculate. The
    // certification texts are filled in, but a test must switch the certification on itself.
    PedigreePageSettings Settings() const
    {
        PedigreePageSettings settings;
        settings.options.generations = 3;
        settings.options.adjustFontSize = false;
        settings.options.certify1 = "Accurate.";
        settings.options.certify2 = "Signed:___";
        settings.headingFont.height = 40;
        settings.bodyFont.height = 20;
        return settings;
    }

    // The area is read at each call, so a test can change it between two drawings.
    PedigreePage Draw(const PedigreePageSettings& settings)
    {
        return DrawPedigreePage(*file, Pup(), settings, area, measurer);
    }

    ChartArea area{100, 100, 3000, 2000};
};

TEST_F(PedigreePageTest, TheHeadingListsTheSubjectsDataUnderItsNameByTheMainAnimalsMask)
{
    PedigreePageSettings settings = Settings();
    // Sets the low 16 bits, so that a missing line points to missing data and not to a missing
    // bit.
    settings.options.levelMasks[0] = 0xFFFF;
    const PedigreePage page = Draw(settings);
    const std::string first = "Pedigree of " + Titled("Subject Pup");
    const ChartText title = TextOf(page.drawing, first);
    EXPECT_EQ(title.x, (3000 - measurer.TextWidth(first, title.font)) / 2 + 100) << "centred";
    EXPECT_EQ(title.top, 100);
    EXPECT_EQ(page.headingSize, FontSize(settings.headingFont, 96));

    // The lines below start under the name itself, past the words "Pedigree of ", and not at the
    // title's left edge.
    const int32_t underName = title.x + measurer.TextWidth("Pedigree of ", title.font);
    // The subject has no under-titles and no second registration.
    int32_t top = title.top + title.font.height;
    const std::vector<std::string> expected = {"Breed: Briard",
                                               "(D)  SP5  Born: 03/14/2005  Died: 01/02/2015  Pub: 06/2005", "Black",
                                               "Eyes: CERF  ", "[GCH 01/2006] "};
    // Each line is expected directly under the one before, so top runs down by the line's font
    // height. After the loop it marks the lower end of the heading, where the chart begins.
    for (const std::string& line : expected) {
        const ChartText text = TextOf(page.drawing, line);
        EXPECT_EQ(text.x, underName) << line;
        EXPECT_EQ(text.top, top) << line;
        EXPECT_EQ(FontSize(text.font, 96), FontSize(title.font, 96) * 2 / 3) << line;
        top += text.font.height;
    }
    // The chart fills what the heading leaves.
    EXPECT_EQ(page.chart.geometry.PositionY(0), top + (2000 - (top - 100)) / 2);
    // The heading's text begins with "Pedigree of " and so does not count as this name; the one
    // match is the box.
    EXPECT_EQ(CountOf(page.drawing, Titled("Subject Pup")), 1) << "the subject's box is still drawn";
}

TEST_F(PedigreePageTest, AYearbookHeadingShowsRegistrationBirthAndPublicationWithoutTheirBits)
{
    PedigreePageSettings settings = Settings();
    settings.options.yearbook = true;
    const PedigreePage page = Draw(settings);
    // The masks are left alone, so these items come from the yearbook option. The date of death is
    // not among them.
    EXPECT_EQ(CountOf(page.drawing, "(D)  SP5  Born: 03/14/2005  Pub: 06/2005"), 1);
    settings.options.yearbook = false;
    // With a heading the subject's box leaves the sex out, so the single match is the heading's
    // own line.
    EXPECT_EQ(CountOf(Draw(settings).drawing, "(D)  "), 1) << "the sex alone";
}

TEST_F(PedigreePageTest, AFittedHeadingShrinksFromNinetyNineToHalfThePageWidth)
{
    PedigreePageSettings settings = Settings();
    settings.options.adjustFontSize = true;
    const PedigreePage page = Draw(settings);
    const std::string first = "Pedigree of " + Titled("Subject Pup");
    const ChartText title = TextOf(page.drawing, first);
    // Half of the page width 3000. Together with the check one size up, this pins the result to
    // the largest size that fits: this one does, the next does not.
    EXPECT_LE(measurer.TextWidth(first, title.font), 1500);
    ChartFont larger = title.font;
    SetFontSize(larger, page.headingSize + 1, 96);
    EXPECT_GT(measurer.TextWidth(first, larger), 1500);
    EXPECT_EQ(FontSize(title.font, 96), page.headingSize);
}

TEST_F(PedigreePageTest, CertificationLinesStandUnderTheChartArea)
{
    PedigreePageSettings settings = Settings();
    settings.options.printHeading = false;
    settings.options.certification = true;
    PedigreePage page = Draw(settings);
    // The two texts are joined by three spaces when they fit on one line.
    const ChartText joined = TextOf(page.drawing, "Accurate.   Signed:___");
    EXPECT_EQ(joined.x, 100);
    EXPECT_EQ(joined.top, 100 + 2000) << "on the chart area's bottom edge";

    // Ten characters of width against the 22 of the joined text. Fitting is off, so the font can't
    // shrink and the text has to go on two lines.
    area.width = 10 * FakeMeasurer::CharWidth(page.chart.font); // narrower than the joined text
    page = Draw(settings);
    const ChartText second = TextOf(page.drawing, "Signed:___");
    const ChartText first = TextOf(page.drawing, "Accurate.");
    EXPECT_EQ(second.top, 100 + 2000);
    // The second text takes the place of the joined line, and the first goes one and a half line
    // heights up from it.
    EXPECT_EQ(first.top, second.top - first.font.height * 3 / 2) << "Certify_1 above Certify_2";
}

TEST_F(PedigreePageTest, OwnersAtTheBottomAndBreedersAboveThemWithTheirCaptions)
{
    PedigreePageSettings settings = Settings();
    settings.options.printHeading = false;
    settings.options.levelMasks[0] = kMaskBreeder | kMaskOwner;
    const PedigreePage page = Draw(settings);
    const ChartText owner = TextOf(page.drawing, "Olive Owner");
    const int32_t lineHeight = owner.font.height;
    // The values share one column, placed after the wider caption, "Breeder: ", so that owners and
    // breeders line up.
    const int32_t valueX = 100 + measurer.TextWidth("Breeder: ", owner.font);
    EXPECT_EQ(owner.x, valueX);
    EXPECT_EQ(owner.top, 100 + 2000 - lineHeight);
    // The shorter caption is set against the values from the right: it ends where "Breeder: " ends
    // and therefore starts further right than 100.
    EXPECT_EQ(TextOf(page.drawing, "Owner:").x, valueX - measurer.TextWidth("Owner: ", owner.font));
    // The block grows upwards from the area's bottom edge at 2100: the owner on the last line,
    // then Bob, then Ann, with the caption beside the topmost breeder.
    EXPECT_EQ(TextOf(page.drawing, "Bob Breeder").top, owner.top - lineHeight);
    EXPECT_EQ(TextOf(page.drawing, "Ann Breeder").top, owner.top - 2 * lineHeight);
    EXPECT_EQ(TextOf(page.drawing, "Breeder:").x, 100);
    EXPECT_EQ(TextOf(page.drawing, "Breeder:").top, owner.top - 2 * lineHeight);

    // Fitted: three lines under the dam's line, and the captioned widest
    // name left of the dam's column or of the dam's dam's.
    settings.options.adjustFontSize = true;
    const PedigreePage fitted = Draw(settings);
    const ChartText fittedOwner = TextOf(fitted.drawing, "Olive Owner");
    const ChartGeometry& geometry = fitted.chart.geometry;
    // Positions 2 and 6 are the dam and her dam, the lowest boxes of generations 1 and 2. The
    // three lines must fit between such a box and the bottom edge, and the widest line between the
    // left edge at 100 and that box's column.
    const bool besideDam = 2100 - geometry.PositionY(2) >= 3 * fittedOwner.font.height &&
                           measurer.TextWidth("Breeder: Ann Breeder", fittedOwner.font) <= geometry.PositionX(2) - 100;
    const bool besideDamsDam =
        2100 - geometry.PositionY(6) >= 3 * fittedOwner.font.height &&
        measurer.TextWidth("Breeder: Ann Breeder", fittedOwner.font) <= geometry.PositionX(6) - 100;
    // One of the two places is enough; which one is taken depends on the fitted font.
    EXPECT_TRUE(besideDam || besideDamsDam);
}

TEST_F(PedigreePageTest, TheLogoGoesIntoTheCornerOrUnderEverythingAsAWatermark)
{
    PedigreePageSettings settings = Settings();
    settings.logo = LogoPicture{true, {400, 200}};
    PedigreePage page = Draw(settings);
    std::vector<ChartPicture> pictures = ItemsOf<ChartPicture>(page.drawing);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].left, 100);
    EXPECT_EQ(pictures[0].top, 100) << "anchored where the heading begins";
    // Gives the index of the first item of a kind, or the number of items if there is none. Items
    // are painted in list order, so a lower index means further underneath.
    const auto firstOf = [&](auto isKind) {
        return std::find_if(page.drawing.items.begin(), page.drawing.items.end(), isKind) - page.drawing.items.begin();
    };
    EXPECT_GT(firstOf([](const ChartItem& item) { return std::holds_alternative<ChartPicture>(item); }),
              firstOf([](const ChartItem& item) { return std::holds_alternative<ChartLine>(item); }))
        << "drawn after the chart";

    settings.options.watermark = true;
    page = Draw(settings);
    pictures = ItemsOf<ChartPicture>(page.drawing);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<ChartPicture>(page.drawing.items.front())) << "drawn first";
    // 80 % of the area of 3000 by 2000, as for any watermark.
    EXPECT_EQ(pictures[0].box, (PictureSize{2400, 1600}));
    EXPECT_EQ((pictures[0].left + pictures[0].right) / 2, 100 + 1500) << "centred";
}

TEST_F(PedigreePageTest, AnnotationPagesListEachAnimalOnceAndBreakBeforeNotesThatWouldNotFit)
{
    StoreTable({{.name = "Noted A", .notes = {"a1", "a2", "a3"}}, {.name = "Noted B", .notes = {"b1", "b2", "b3"}}});
    PedigreePageSettings settings = Settings();
    // Noted A stands in two boxes and must be listed once with both numbers. The entry with
    // identifier 0 is an unknown ancestor and adds nothing.
    const std::vector<AnnotationEntry> entries = {
        {ids["Noted A"], 1}, {ids["Noted B"], 2}, {ids["Noted A"], 4}, {0, 5}};
    // A heading of 40 + 80, then room for one animal of five lines of 20.
    const ChartArea page{50, 60, 2000, 120 + 5 * 20 + 10};
    // The five lines of an animal are a blank one, its name and three notes, 100 pixels in all.
    // After Noted A only 10 of the 230 pixels are left, so Noted B has to start a new page.
    const std::vector<ChartDrawing> pages = AnnotationPages(*file, Pup(), entries, settings, page, measurer);
    ASSERT_EQ(pages.size(), 2u);
    const std::vector<ChartText> first = Texts(pages[0]);
    // Two lines of heading, then the name and its three notes; the blank line leaves no text.
    ASSERT_EQ(first.size(), 2u + 4u);
    EXPECT_EQ(first[0].text, "Highlights of Animals in Pedigree of");
    EXPECT_EQ(first[0].top, 60);
    EXPECT_EQ(first[1].text, Titled("Subject Pup"));
    EXPECT_EQ(first[1].top, 100);
    EXPECT_EQ(first[2].text, "(1) (4) Noted A");
    EXPECT_EQ(first[2].top, 60 + 120 + 20) << "after a blank line";
    EXPECT_EQ(first[2].x, 50);
    EXPECT_EQ(first[3].text, "          a1");
    // Index 2 again, because the heading is repeated on the second page and takes the first two
    // texts.
    EXPECT_EQ(Texts(pages[1])[2].text, "(2) Noted B");
    EXPECT_TRUE(AnnotationPages(*file, Pup(), {{ids["Sire One"], 1}}, settings, page, measurer).empty())
        << "no notes, no page";
}
