// The painter draws stored colours as their red, green and blue parts.
#include "app/reports/chart_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

TEST(ChartPainter, StoredColoursAreWindowsColourReferences)
{
    struct Case {
        int32_t colorRef;
        QColor color;
    };
    // Red is the lowest byte, then green, then blue: 0x8000 has 0x80 in its second byte and gives
    // green 128, while 0xFF0000 gives full blue.
    for (const Case& c : {Case{255, QColor(255, 0, 0)}, Case{0x8000, QColor(0, 128, 0)}, Case{128, QColor(128, 0, 0)},
                          Case{0xFF0000, QColor(0, 0, 255)}}) {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        ChartDrawing drawing;
        // The probes below meet the line at (20, 10) and the frame's top edge at (30, 20); the
        // text is drawn but not probed.
        drawing.Add(ChartLine{0, 10, 39, 10, 3, c.colorRef});
        drawing.Add(ChartFrame{20, 20, 40, 40, 1, c.colorRef});
        drawing.Add(ChartText{0, 0, "I", ChartFont{ChartFace::Body, 8}, c.colorRef});
        QPainter painter(&image);
        PaintChartDrawing(painter, drawing, ChartFaces{});
        // Painting has to be finished before the pixels are read.
        painter.end();
        EXPECT_EQ(image.pixelColor(20, 10), c.color) << c.colorRef;
        EXPECT_EQ(image.pixelColor(30, 20), c.color) << c.colorRef;
    }
}

TEST(ChartPainter, TextWithoutAColourTakesItsFacesColourAndTheLayoutsPixelHeight)
{
    ChartFaces faces;
    faces.headingColor = QColor(0, 0, 255);
    const ChartFont font{ChartFace::Heading, 37, true, false};
    const QFont qfont = ChartQFont(faces, font);
    EXPECT_EQ(qfont.pixelSize(), 37);
    EXPECT_TRUE(qfont.bold());

    QImage image(200, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    ChartDrawing drawing;
    drawing.Add(ChartText{5, 5, "HHHH", font});
    QPainter painter(&image);
    PaintChartDrawing(painter, drawing, faces);
    painter.end();
    // One pure blue pixel is enough, since smoothed letter edges may be mixed with white.
    bool blue = false;
    for (int x = 0; x < image.width() && !blue; ++x)
        for (int y = 0; y < image.height() && !blue; ++y)
            blue = image.pixelColor(x, y) == QColor(0, 0, 255);
    EXPECT_TRUE(blue);
    QtTextMeasurer measurer(faces, &image);
    // Exact sizes depend on the installed fonts, so four letters need only be wider than two, and
    // the height no less than the 37 pixels asked for.
    EXPECT_GT(measurer.TextWidth("HHHH", font), measurer.TextWidth("HH", font));
    EXPECT_GE(measurer.TextHeight(font), 37);
}
