// The arithmetic of a printed or saved pedigree page, as functions of what
// the device reports: where the page lies on the paper, the border and the
// area inside it, the fitted heading and certification fonts, and where
// the logo goes.
#pragma once

#include "reports/chart_drawing.h"
#include "reports/picture_size.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// x taken to the nearest integer, halves away from zero.
int32_t Nearest(double x);

// The printer's unprintable margins in device units.
struct PrinterMargins {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// The page's logical origin relative to the printable area's corner, and
// the width and height of the page from there.
struct PrinterViewport {
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// The largest margin m on every side, moved by the shifts (points at the
// printer's resolution): the origin lies m + shift from the paper's edges.
// `pageWidth` and `pageHeight` are the printable area's.
PrinterViewport SetPrinterViewport(const PrinterMargins& margins, int32_t dpiX, int32_t dpiY, int32_t horizontalShift,
                                   int32_t verticalShift, int32_t pageWidth, int32_t pageHeight);

struct PedigreeBorder {
    std::vector<ChartFrame> frames{}; // empty without "Print Border"
    ChartArea area{};                 // inside the margin (and the border)

    ChartDrawing Drawing() const
    {
        ChartDrawing drawing;
        for (const ChartFrame& frame : frames)
            drawing.Add(frame);
        return drawing;
    }
};

// The border rectangles and the area inside them, on a page `width` by
// `height` whose origin is its top-left corner. `margin` is in hundredths of
// an inch; `scale` is 1.0 for pictures and (dpiX + dpiY) / 600 on printers.
PedigreeBorder DrawPedigreeBorder(int32_t width, int32_t height, bool printBorder, int32_t borderColor, int32_t margin,
                                  double scale);

// Shrinks `font` by one point at a time from `startSize` until `text` is at
// most `maxWidth` wide or the size is 1.
void ShrinkFontToWidth(TextMeasurer& measurer, ChartFont& font, std::string_view text, int32_t maxWidth,
                       int32_t startSize, int32_t dpi);

// The certification's font and whether it goes on two lines (Certify_1
// above Certify_2). With `adjust` the font shrinks, down to size 1, while
// the joined text is wider than `width`, and goes back to its size when it
// shrank by more than 3.
struct CertificationFit {
    ChartFont font{};
    bool twoLines = false;
};
CertificationFit FitCertification(TextMeasurer& measurer, ChartFont font, std::string_view joined, int32_t width,
                                  bool adjust, int32_t dpi);

// A logo as the page meets it: its size, or unreadable (the thumbnail then
// gives its error picture, as large as the box).
struct LogoPicture {
    bool readable = false;
    PictureSize size{};
};

// The size of the logo loaded into a box of 4/5 of the area.
PictureSize LogoBitmapSize(const LogoPicture& logo, const ChartArea& area);

// The watermark: the logo fitted into 4/5 of the area and centred in it.
ChartPicture WatermarkPlace(const ChartArea& area, PictureSize logo);

// The corner logo anchored at (left, top): in box A (left of the sire's
// sire, under the heading's limit) or box B (left of the sire's column and
// above its line), whichever lets it grow larger; nothing when the chosen
// box has no room.
struct LogoBox {
    int32_t width = 0;
    int32_t height = 0;
};
std::optional<ChartPicture> CornerLogoPlace(int32_t left, int32_t top, LogoBox boxA, LogoBox boxB, PictureSize logo);
