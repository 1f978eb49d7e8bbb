/*
 * Checks how a picture is scaled to a thumbnail and written to a file. Assign hands over a source,
 * Rebuild scales it into a box of 100 by 100 unless other limits are set, GetBitmap gives the
 * result and SaveToFile writes it. LoadFromFile needs no Rebuild call after it. Options such as
 * Fill, KeepAspect and the limits have to be set before Rebuild. Sources of one colour let a few
 * pixels show where the picture ends and the background begins.
 */
#include "app/common/thumbnail.h"
#include "tests/app/support/qt_printers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

namespace {

QImage Solid(int width, int height, QColor colour = Qt::blue)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Leaves room for small colour shifts, since scaling may blend pixels at the picture's edge.
bool IsBlue(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y).blue() > 200 && image.pixelColor(x, y).red() < 50;
}

TEST(Thumbnail, ScalesIntoTheBoxKeepingProportions)
{
    TThumbnail thumb;
    thumb.Assign(Solid(400, 300));
    ASSERT_TRUE(thumb.Rebuild());
    // The width sets the scale: 100 / 400 is less than 100 / 300, so 300 rows become 75.
    EXPECT_EQ(thumb.GetBitmap().size(), QSize(100, 75));
    EXPECT_EQ(thumb.PictureWidth, 400);
    EXPECT_DOUBLE_EQ(thumb.Ratio, 400.0 / 300.0);

    thumb.Fill = true;
    thumb.Assign(Solid(400, 300));
    ASSERT_TRUE(thumb.Rebuild());
    const QImage& filled = thumb.GetBitmap();
    EXPECT_EQ(filled.size(), QSize(100, 100));
    // 75 rows in a box of 100 leave 25, of which 12 go above: the picture covers rows 12 to 86,
    // with background in 11 and 87.
    EXPECT_EQ(filled.pixelColor(50, 11), QColor(Qt::white));
    EXPECT_TRUE(IsBlue(filled, 50, 12));
    EXPECT_TRUE(IsBlue(filled, 50, 86));
    EXPECT_EQ(filled.pixelColor(50, 87), QColor(Qt::white));
}

TEST(Thumbnail, SmallPictureIsNotEnlargedAndIsCentredWithFill)
{
    TThumbnail thumb;
    thumb.Assign(Solid(50, 40));
    ASSERT_TRUE(thumb.Rebuild());
    EXPECT_EQ(thumb.GetBitmap().size(), QSize(50, 40));

    thumb.Fill = true;
    thumb.BackColor = Qt::yellow;
    thumb.Assign(Solid(50, 40));
    ASSERT_TRUE(thumb.Rebuild());
    // The picture keeps its size and starts at (100 - 50) / 2 = 25 across and (100 - 40) / 2 = 30
    // down, so its last pixel is at 74, 69.
    EXPECT_EQ(thumb.GetBitmap().pixelColor(24, 30), QColor(Qt::yellow));
    EXPECT_TRUE(IsBlue(thumb.GetBitmap(), 25, 30));
    EXPECT_TRUE(IsBlue(thumb.GetBitmap(), 74, 69));
    EXPECT_EQ(thumb.GetBitmap().pixelColor(75, 70), QColor(Qt::yellow));
}

TEST(Thumbnail, WithoutAspectFillsTheBoxExactly)
{
    TThumbnail thumb;
    thumb.KeepAspect = false;
    thumb.SetMaxWidth(80);
    // A negative limit loses its sign and counts as 60.
    thumb.SetMaxHeight(-60);
    EXPECT_EQ(thumb.GetMaxHeight(), 60);
    thumb.Assign(Solid(90, 10));
    ASSERT_TRUE(thumb.Rebuild());
    // Width and height are scaled separately, so the height grows from 10 to 60 although small
    // pictures are otherwise not enlarged.
    EXPECT_EQ(thumb.GetBitmap().size(), QSize(80, 60));
}

TEST(Thumbnail, ExtremeProportionsKeepAtLeastOnePixel)
{
    TThumbnail thumb;
    thumb.Assign(Solid(10000, 1));
    ASSERT_TRUE(thumb.Rebuild());
    // A hundredth of one row would round to zero, and an image without rows is a null image in Qt,
    // so the side is held at 1.
    EXPECT_EQ(thumb.GetBitmap().size(), QSize(100, 1));
    thumb.Assign(Solid(1, 10000));
    ASSERT_TRUE(thumb.Rebuild());
    EXPECT_EQ(thumb.GetBitmap().size(), QSize(1, 100));
}

TEST(Thumbnail, DamagedOrMissingFileGivesTheRedCross)
{
    QTemporaryDir dir;
    const QString damaged = dir.filePath("breed.jpg");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The start looks like a JPEG and the rest is text, so this file can be opened but not
    // decoded; the missing one cannot even be opened.
    file.write("\xff\xd8\xff\xe0 not really a picture");
    file.close();
    for (const QString& name : {damaged, dir.filePath("missing.png")}) {
        TThumbnail thumb;
        EXPECT_FALSE(thumb.LoadFromFile(name));
        const QImage& cross = thumb.GetBitmap();
        EXPECT_EQ(cross.size(), QSize(100, 100));
        // The cross fills the whole box and its arms meet in the middle; the point at 10, 50 lies
        // between them on white.
        EXPECT_EQ(cross.pixelColor(50, 50), QColor(Qt::red));
        EXPECT_EQ(cross.pixelColor(50, 49).red(), 255);
        EXPECT_EQ(cross.pixelColor(10, 50), QColor(Qt::white));
        EXPECT_EQ(thumb.PictureWidth, 0);
        // The name is kept after a failed load, while the picture width stays 0.
        EXPECT_EQ(thumb.FileName, name);
    }
}

TEST(Thumbnail, OutputNameReplacesOnlyTheLastComponentsExtension)
{
    struct Case {
        const char* name;
        bool addSuffix;
        const char* expected;
    };
    for (const Case& c :
         {Case{"/out/my.reports/chart", true, "/out/my.reports/chart_thumb.png"},
          Case{"/out/my.reports/chart.bmp", true, "/out/my.reports/chart_thumb.png"},
          Case{"C:\\out.d\\chart", false, "C:\\out.d\\chart.png"}, Case{"chart.v2.jpg", false, "chart.v2.png"}}) {
        EXPECT_EQ(ThumbnailOutputName(c.name, "_thumb", c.addSuffix, ".png"), c.expected) << c.name;
    }
}

TEST(Thumbnail, SavesLoadsBackAndCreatesTheFolder)
{
    QTemporaryDir dir;
    TThumbnail thumb;
    thumb.Assign(Solid(400, 300));
    ASSERT_TRUE(thumb.Rebuild());
    thumb.OutputKind = TThumbnail::Png;
    // The folder my.reports does not exist yet and is made by the save.
    thumb.SaveToFile(dir.filePath("my.reports/chart"));
    EXPECT_EQ(thumb.OutputName, dir.filePath("my.reports/chart_thumb.png"));
    EXPECT_EQ(QImageReader(thumb.OutputName).size(), QSize(100, 75));

    TThumbnail reloaded;
    ASSERT_TRUE(reloaded.LoadFromFile(thumb.OutputName));
    EXPECT_EQ(reloaded.GetBitmap().size(), QSize(100, 75));

    thumb.OutputKind = TThumbnail::Jpeg;
    thumb.AddSuffix = false;
    thumb.SaveToFile(dir.filePath("chart"));
    EXPECT_EQ(QImageReader(dir.filePath("chart.jpg")).format(), "jpeg");

    thumb.OutputKind = TThumbnail::Gif;
    // Qt can read GIF but has no writer for it, so the save throws.
    EXPECT_THROW(thumb.SaveToFile(dir.filePath("chart")), std::runtime_error);
    thumb.OutputKind = TThumbnail::Png;
    // One missing folder is created, as above, but a chain of missing folders makes the save
    // throw.
    EXPECT_THROW(thumb.SaveToFile(dir.filePath("no/such/folder/chart")), std::runtime_error);
}

TEST(Thumbnail, TheResultKeepsTheSourcesResolutionIntoTheFile)
{
    QTemporaryDir dir;
    QImage source = Solid(40, 30);
    source.setDotsPerMeterX(11417); // 290 dpi
    source.setDotsPerMeterY(11417);
    for (const quint8 kind : {TThumbnail::Jpeg, TThumbnail::Png, TThumbnail::Bmp}) {
        TThumbnail thumb;
        thumb.Assign(source);
        // The limits equal the source's size, so only the resolution is at stake here.
        thumb.SetMaxWidth(40);
        thumb.SetMaxHeight(30);
        ASSERT_TRUE(thumb.Rebuild());
        EXPECT_EQ(thumb.GetBitmap().dotsPerMeterX(), 11417);
        thumb.OutputKind = kind;
        thumb.AddSuffix = false;
        thumb.SaveToFile(dir.filePath("dots"));
        // Formats store resolution in different units, so it is compared in whole dots per inch:
        // 11417 * 0.0254 is 289.99, rounded to 290.
        EXPECT_EQ(qRound(QImage(thumb.OutputName).dotsPerMeterX() * 0.0254), 290) << thumb.OutputName.toStdString();
    }
}

} // namespace
