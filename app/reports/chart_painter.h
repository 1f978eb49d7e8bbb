// Draws a chart drawing of the report core with a QPainter, on the screen
// picture, a printer page or a picture alike, and measures its texts on the
// device it will be drawn on.
#pragma once

#include "reports/chart_drawing.h"

#include <QColor>
#include <QFont>
#include <QString>

class QPaintDevice;
class QPainter;

// The fonts behind the two faces, with the colour of each face's text.
struct ChartFaces {
    QFont heading;
    QFont body;
    QColor headingColor = Qt::black;
    QColor bodyColor = Qt::black;
};

// The face's font at the layout's character height (in device pixels) and style.
QFont ChartQFont(const ChartFaces& faces, const ChartFont& font);

class QtTextMeasurer : public TextMeasurer {
public:
    QtTextMeasurer(const ChartFaces& faces, QPaintDevice* device);

    int32_t TextWidth(std::string_view text, const ChartFont& font) override;
    int32_t TextHeight(const ChartFont& font) override;

private:
    const ChartFaces& faces_;
    QPaintDevice* device_;
};

// `logoFile` is the picture a ChartPicture stands for, loaded through the
// thumbnail component into the item's box; its background colour (that of
// its bottom-left pixel) lets what lies under it show through.
void PaintChartDrawing(QPainter& painter, const ChartDrawing& drawing, const ChartFaces& faces,
                       const QString& logoFile = {});
