/*
 * Turns the items of a chart drawing into QPainter calls in the order the drawing lists them, so a
 * later item covers an earlier one where they overlap. PaintChartDrawing visits the items with a
 * single ItemPainter, whose overloads each set the font, pen or brush they draw with.
 * QtTextMeasurer goes through the same ChartQFont and the same text conversion as the painting, so
 * a measured width fits the painted text as long as both use the same device.
 */
#include "app/reports/chart_painter.h"

#include "app/common/restore_objects.h"
#include "app/common/thumbnail.h"
#include "model/color_ref.h"
#include "reports/qt_text.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <variant>

namespace {

// The resampling filter of the logo's thumbnail: the smoothest there is.
constexpr int kLogoFilter = 5;

QColor ColorOf(int32_t colorRef)
{
    const RgbColor rgb = RgbFromColorRef(colorRef);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

// The key is one exact colour: a pixel equal to the bottom-left one turns clear even inside the
// logo, while a neighbouring shade stays.
QImage TransparentLogo(const QString& file, PictureSize box)
{
    TThumbnail thumbnail;
    thumbnail.SetMaxWidth(box.width);
    thumbnail.SetMaxHeight(box.height);
    thumbnail.KeepAspect = true;
    thumbnail.Fill = false;
    thumbnail.Filter = kLogoFilter;
    thumbnail.LoadFromFile(file);
    // This format holds each pixel as one 32-bit QRgb with alpha, which the cast of the scan line
    // below relies on.
    QImage logo = thumbnail.GetBitmap().convertToFormat(QImage::Format_ARGB32);
    if (logo.isNull())
        return logo;
    // Taken before the loop, because the loop clears this pixel too.
    const QRgb background = logo.pixel(0, logo.height() - 1);
    for (int y = 0; y < logo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(logo.scanLine(y));
        for (int x = 0; x < logo.width(); ++x) {
            if (line[x] == background)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return logo;
}

class ItemPainter {
public:
    // All three arguments are held by reference and must outlive the painting.
    ItemPainter(QPainter& painter, const ChartFaces& faces, const QString& logoFile)
        : painter_(painter), faces_(faces), logoFile_(logoFile)
    {
    }

    void operator()(const ChartText& text)
    {
        const QFont font = ChartQFont(faces_, text.font);
        painter_.setFont(font);
        const QColor faceColor = text.font.face == ChartFace::Heading ? faces_.headingColor : faces_.bodyColor;
        painter_.setPen(text.color ? ColorOf(*text.color) : faceColor);
        // drawText wants the baseline, but the item gives the top of the text, so the font's
        // ascent on this device is added: a top of 10 and an ascent of 12 give 22.
        painter_.drawText(QPoint(text.x, text.top + QFontMetrics(font, painter_.device()).ascent()),
                          FromCp1252(text.text));
    }

    void operator()(const ChartLine& line)
    {
        painter_.setPen(QPen(ColorOf(line.color), line.penWidth));
        painter_.drawLine(line.x1, line.y1, line.x2, line.y2);
    }

    void operator()(const ChartFrame& frame)
    {
        painter_.setPen(QPen(ColorOf(frame.color), frame.penWidth));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(QRect(QPoint(frame.left, frame.top), QPoint(frame.right - 1, frame.bottom - 1)));
    }

    void operator()(const ChartPicture& picture)
    {
        const QImage logo = TransparentLogo(logoFile_, picture.box);
        // The thumbnail is fitted to the box, then stretched to the item's own rectangle, so the
        // two sizes need not agree.
        painter_.drawImage(QRect(picture.left, picture.top, picture.right - picture.left, picture.bottom - picture.top),
                           logo);
    }

private:
    QPainter& painter_;
    const ChartFaces& faces_;
    const QString& logoFile_;
};

} // namespace

QFont ChartQFont(const ChartFaces& faces, const ChartFont& font)
{
    QFont result = font.face == ChartFace::Heading ? faces.heading : faces.body;
    // Qt refuses a pixel size of zero or less, hence the floor of 1.
    result.setPixelSize(std::max(1, font.height));
    result.setBold(font.bold);
    result.setItalic(font.italic);
    return result;
}

QtTextMeasurer::QtTextMeasurer(const ChartFaces& faces, QPaintDevice* device) : faces_(faces), device_(device) {}

int32_t QtTextMeasurer::TextWidth(std::string_view text, const ChartFont& font)
{
    return QFontMetrics(ChartQFont(faces_, font), device_).horizontalAdvance(FromCp1252(text));
}

int32_t QtTextMeasurer::TextHeight(const ChartFont& font)
{
    return QFontMetrics(ChartQFont(faces_, font), device_).height();
}

void PaintChartDrawing(QPainter& painter, const ChartDrawing& drawing, const ChartFaces& faces, const QString& logoFile)
{
    const TmtFontRestore font(painter);
    const TmtPenRestore pen(painter);
    ItemPainter paint(painter, faces, logoFile);
    for (const ChartItem& item : drawing.items)
        std::visit(paint, item);
}
