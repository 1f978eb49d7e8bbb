// A pedigree saved as a picture: its size and resolution, the retry when
// memory is short, the kind chosen by the extension, the question before a
// file the user did not name is replaced, and the year-book name.
#include "app/reports/pedigree_picture.h"
#include "model/common_routines.h"
#include "tests/app/reports/pedigree_run_fixture.h"

#include <QFile>
#include <QImageReader>
#include <QScopeGuard>

#include <utility>

namespace {

// QImage keeps its resolution as whole dots per metre, so the product is rounded rather than cut:
// 300 dots per inch is stored as 11811, and 11811 * 0.0254 = 299.9994 has to read as 300.
int DotsPerInch(const QImage& image)
{
    return qRound(image.dotsPerMeterX() * 0.0254);
}

// Two by one and a half inches: small pictures keep the tests quick.
PedigreePrintOptions Small(PedigreePrintOptions options)
{
    // The options count in hundredths of an inch, so 200 by 150 at 300 dots per inch comes out as
    // 600 by 450 pixels.
    options.pictureWidth = 200;
    options.pictureHeight = 150;
    return options;
}

} // namespace

class PedigreePicture : public PedigreeRunTest {};

TEST_F(PedigreePicture, ElevenByEightAndAHalfInchesIsThreeHundredDotsPerInchOrLessAfterARetry)
{
    PedigreePrintOptions options = FullPage();
    options.pictureWidth = 1100;
    options.pictureHeight = 850;
    std::vector<QSize> asked;
    // Stands in for the picture allocator. The size is recorded before the count is tested, so a
    // count of one means the first request; that one gets a null image, the sign of failed memory,
    // and later ones get a real picture.
    const auto failingOnce = [&](QSize size) {
        asked.push_back(size);
        return asked.size() == 1 ? QImage() : AllocatePicture(size);
    };
    ASSERT_TRUE(SavePedigreeImage(Run(options), Path("first.png")));
    QImage written(Path("first.png"));
    EXPECT_EQ(written.size(), QSize(3300, 2550));
    EXPECT_EQ(DotsPerInch(written), 300);
    // The corner lies outside the drawing and must be painted white, because a new QImage starts
    // with undefined pixels.
    EXPECT_EQ(written.pixelColor(0, 0), QColor(Qt::white));

    ASSERT_TRUE(SavePedigreeImage(Run(options), Path("retried.png"), failingOnce));
    // Each retry takes ten dots per inch off and works the size out again: 1100 * 290 / 100 = 3190
    // and 850 * 290 / 100 = 2465. The inches stay the same, so the file must also state 290.
    EXPECT_EQ(asked, (std::vector<QSize>{{3300, 2550}, {3190, 2465}}));
    written = QImage(Path("retried.png"));
    EXPECT_EQ(written.size(), QSize(3190, 2465));
    EXPECT_EQ(DotsPerInch(written), 290);
}

TEST_F(PedigreePicture, FontSizesGrowWithTheDotsDuringTheRunAndAreReportedInPoints)
{
    PedigreePrintOptions options = Small(FullPage());
    // Fitting is off so that the configured 48 and 16 points reach the checks unchanged.
    options.adjustFontSize = false;
    const PedigreePageSettings settings = PicturePageSettings(Run(options), 300);
    EXPECT_EQ(settings.fontDpi, 96);
    // The font resolution stays at 96 while the picture has 300 dots per inch, so the fonts
    // themselves are enlarged: 48 * 300 / 96 = 150 points for the heading and 50 for the body.
    EXPECT_EQ(FontSize(settings.headingFont, 96), 48 * 300 / 96);
    EXPECT_EQ(FontSize(settings.bodyFont, 96), 16 * 300 / 96);
    // At 290 dots the heading has 48 * 290 / 96 = 145 points, and MulDiv turns that into a height
    // of 193 at 96 dots per inch, rounded from 193.33.
    EXPECT_EQ(PicturePageSettings(Run(options), 290).headingFont.height, MulDiv(48 * 290 / 96, 96, 72));

    const std::optional<PedigreeFontSizes> sizes = SavePedigreeImage(Run(options), Path("sizes.jpg"));
    ASSERT_TRUE(sizes);
    // The caller gets the sizes scaled back, 48 and 16, not the 150 and 50 used while drawing.
    EXPECT_EQ(sizes->heading, 48);
    EXPECT_EQ(sizes->body, 16);
    options.printHeading = false;
    EXPECT_EQ(SavePedigreeImage(Run(options), Path("sizes.jpg"))->heading, 0) << "no heading, no size";
}

TEST_F(PedigreePicture, WithoutMemoryAtAnySizeTheRunFailsAfterTenDotsPerInch)
{
    std::vector<QSize> asked;
    const auto never = [&](QSize size) {
        asked.push_back(size);
        return QImage();
    };
    // Taken before the run, to show afterwards that enlarging the fonts for the picture did not
    // reach the settings.
    const QFont heading = settings_.Font(kPedigreeHeadFont);
    try {
        // The call has to throw; the line after it is reached only when it returns normally.
        SavePedigreeImage(Run(Small(FullPage())), Path("none.jpg"), never);
        ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& failure) {
        EXPECT_NE(std::string(failure.what()).find("10 dots per inch"), std::string::npos) << failure.what();
    }
    // From 300 down to 10 in steps of ten makes 30 requests. A further step would ask for a
    // picture of no size.
    ASSERT_EQ(asked.size(), 30u) << "300, 290, ..., 10";
    // At ten dots per inch, 200 and 150 hundredths of an inch are 20 by 15 pixels.
    EXPECT_EQ(asked.back(), QSize(20, 15));
    EXPECT_FALSE(QFile::exists(Path("none.jpg")));
    EXPECT_EQ(settings_.Font(kPedigreeHeadFont), heading) << "the stored fonts are untouched";
}

TEST_F(PedigreePicture, TheExtensionChoosesTheKindAndTheKindsExtensionIsWritten)
{
    struct Case {
        const char* chosen;
        const char* written;
        const char* format;
    };
    // Capitals in the extension are lowered, "jpeg" is shortened to "jpg", and an unsupported or
    // absent extension falls back to JPEG.
    for (const Case& c : {Case{"chart.png", "chart.png", "png"}, Case{"chart.BMP", "chart.bmp", "bmp"},
                          Case{"chart.jpg", "chart.jpg", "jpeg"}, Case{"chart.jpeg", "chart.jpg", "jpeg"},
                          Case{"chart.gif", "chart.jpg", "jpeg"}, Case{"chart", "chart.jpg", "jpeg"}}) {
        SCOPED_TRACE(c.chosen);
        // Four of the cases write chart.jpg. Left in place, the file of one case would make the
        // next ask about replacing it, and could also pass for its result.
        QFile::remove(Path(c.written));
        EXPECT_EQ(PedigreePictureName(Path(c.chosen)), Path(c.written));
        ASSERT_TRUE(SavePedigreeImage(Run(Small(FullPage())), Path(c.chosen)));
        // The format is read back from the written file, so a changed name without the matching
        // encoding would be noticed.
        QImageReader reader(Path(c.written));
        EXPECT_EQ(reader.format(), QByteArray(c.format));
        EXPECT_EQ(reader.size(), QSize(600, 450));
    }
    EXPECT_TRUE(messages_.boxes.empty()) << "nothing was there to replace";
}

TEST_F(PedigreePicture, AFileTheUserDidNotNameIsReplacedOnlyWhenTheUserAgrees)
{
    QFile existing(Path("chart.jpg"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();

    messages_.answer = [](const MessageRequest&) { return QDialogButtonBox::No; };
    // The chosen chart.jpeg becomes chart.jpg, a name the user has not seen, so the existing file
    // brings up the question. A refusal gives an empty result, not an exception.
    EXPECT_FALSE(SavePedigreeImage(Run(Small(FullPage())), Path("chart.jpeg")));
    ASSERT_EQ(messages_.boxes.size(), 1u);
    EXPECT_EQ(messages_.boxes[0].text, Path("chart.jpg") + " already exists.\nDo you want to replace it?");
    EXPECT_TRUE(messages_.boxes[0].buttons.testFlag(QDialogButtonBox::No));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "keep me");
    // Closed again before the next save replaces the same file.
    existing.close();

    messages_.answer = [](const MessageRequest&) { return QDialogButtonBox::Yes; };
    EXPECT_TRUE(SavePedigreeImage(Run(Small(FullPage())), Path("chart.jpeg")));
    // The old text is no JPEG, so finding that format proves the file was replaced.
    EXPECT_EQ(QImageReader(Path("chart.jpg")).format(), "jpeg");

    // The name the user confirmed is not asked about again.
    messages_.boxes.clear();
    EXPECT_TRUE(SavePedigreeImage(Run(Small(FullPage())), Path("chart.jpg")));
    EXPECT_TRUE(messages_.boxes.empty());
}

TEST_F(PedigreePicture, TheYearbookPictureTakesTheAnimalsCleanedNameInTheReportsFolder)
{
    StoreTable({{.name = "CH. Shadow/Light*", .sex = 'D'}, {.name = "CH. Shadow Dancer", .sex = 'B'}});
    // The reports folder is a global that other tests share, so its value is put back below.
    const std::string savedReports = ReportsFolder;
    ReportsFolder = PathBytes(Path("Reports"));
    PedigreeRun run{*file, {"CH. Shadow/Light*", ids["CH. Shadow/Light*"]}, Small(FullPage()), settings_, nullptr};
    run.options.yearbook = true;
    // The characters "/" and "*" are dropped, not replaced, while the full stop and the spaces
    // stay.
    EXPECT_EQ(YearbookPictureName(run), Path("Reports/CH. ShadowLight.jpg"));
    EXPECT_TRUE(SaveYearbookPicture(run));
    run.subject = {"CH. Shadow Dancer", ids["CH. Shadow Dancer"]};
    EXPECT_TRUE(SaveYearbookPicture(run));
    ReportsFolder = savedReports;
    // If everything after the full stop were taken for an extension, both names would shrink to
    // "CH.jpg" and share one file.
    EXPECT_EQ(QDir(Path("Reports")).entryList(QDir::Files),
              (QStringList{"CH. Shadow Dancer.jpg", "CH. ShadowLight.jpg"}))
        << "names alike up to a full stop keep their own pictures";
    EXPECT_TRUE(messages_.boxes.empty());
}

// "Rex?" and "Rex" clean to the same name: the second asks before it
// replaces the first one's picture.
TEST_F(PedigreePicture, AYearbookPictureOfAnotherAnimalIsReplacedOnlyWhenTheUserAgrees)
{
    StoreTable({{.name = "Rex?", .sex = 'D'}, {.name = "Rex", .sex = 'D'}});
    const std::string savedReports = std::exchange(ReportsFolder, PathBytes(dir_.path()));
    // The guard restores the folder even when a failing ASSERT leaves the test early.
    const auto restore = qScopeGuard([&] { ReportsFolder = savedReports; });
    // Gives the file's bytes, or an empty array when it cannot be opened, so that two states of
    // the picture can be compared whole.
    const auto picture = [this] {
        QFile rex(Path("Rex.jpg"));
        return rex.open(QIODevice::ReadOnly) ? rex.readAll() : QByteArray();
    };
    PedigreeRun run{*file, {"Rex?", ids["Rex?"]}, Small(FullPage()), settings_, nullptr};
    run.options.yearbook = true;
    ASSERT_TRUE(SaveYearbookPicture(run));
    const QByteArray first = picture();
    run.subject = {"Rex", ids["Rex"]};
    messages_.answer = [](const MessageRequest&) { return QDialogButtonBox::No; };
    EXPECT_FALSE(SaveYearbookPicture(run));
    // Exactly one question so far shows that the first save, with no file in its way, asked
    // nothing.
    ASSERT_EQ(messages_.boxes.size(), 1u);
    EXPECT_EQ(messages_.boxes[0].text, Path("Rex.jpg") + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(picture(), first);
    messages_.answer = [](const MessageRequest&) { return QDialogButtonBox::Yes; };
    EXPECT_TRUE(SaveYearbookPicture(run));
    // The list was not cleared in between, so two means one question for each of the two attempts
    // to replace.
    EXPECT_EQ(messages_.boxes.size(), 2u);
    // The pictures differ because the subject does, so unequal bytes show that the second animal's
    // picture was written.
    EXPECT_NE(picture(), first);
}
