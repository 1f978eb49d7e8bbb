/*
 * Works out in whole device units where a pedigree page, its border and its logo lie, and which
 * font size lets a line of text fit. The functions share no state: each turns the measurements it
 * is given into a placement or a font, and drawing is left to the caller. The border step yields
 * the area that remains inside the margin, and the two functions for the watermark and the bitmap
 * size take 4/5 of such an area as their box.
 */
#include "reports/pedigree_page_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kPagePointsPerInch = 72;
// The border's inset is measured as if at 300 dots per inch, then scaled.
constexpr int32_t kBorderDots = 300;

// The three border rectangles: pen width and distance from the page's edge.
struct BorderLine {
    int32_t penWidth;
    int32_t distance;
};
constexpr BorderLine kBorderLines[] = {{5, 5}, {8, 20}, {5, 35}};
// Clears the innermost line, which lies 35 from the edge with a pen 5 wide.
constexpr int32_t kBorderExtra = 40;

// How much the logo grows to fill the box.
double FitFactor(LogoBox box, PictureSize logo)
{
    if (box.height <= 0 || logo.width <= 0 || logo.height <= 0)
        return 0;
    // The smaller of the two growth factors, so the logo never overflows: a 100 by 100 logo in a
    // 200 by 100 box is limited by height and gets 1, not 2.
    if (static_cast<double>(box.width) / box.height > static_cast<double>(logo.width) / logo.height)
        return static_cast<double>(box.height) / logo.height;
    return static_cast<double>(box.width) / logo.width;
}

// True when the logo fills the box's height and is narrower than it.
bool FitsByHeight(LogoBox box, PictureSize logo)
{
    // Divides by both sides of the box, so callers first check that they are above zero.
    return static_cast<double>(logo.height) / box.height >= static_cast<double>(logo.width) / box.width;
}

} // namespace

int32_t Nearest(double x)
{
    return static_cast<int32_t>(std::lround(x));
}

PrinterViewport SetPrinterViewport(const PrinterMargins& margins, int32_t dpiX, int32_t dpiY, int32_t horizontalShift,
                                   int32_t verticalShift, int32_t pageWidth, int32_t pageHeight)
{
    // With margins of 50 left and right, 60 top and 40 bottom, m is 60: the origin moves 10 right
    // and 0 down, and the width loses 20.
    const int32_t m = std::max({margins.left, margins.top, margins.right, margins.bottom});
    const int32_t hs = horizontalShift * dpiX / kPagePointsPerInch;
    const int32_t vs = verticalShift * dpiY / kPagePointsPerInch;
    // A shift moves the origin and takes the same amount off the size, so the right and bottom
    // edges stay m from the paper's edges.
    return {m + hs - margins.left, m + vs - margins.top, pageWidth + margins.left + margins.right - 2 * m - hs,
            pageHeight + margins.top + margins.bottom - 2 * m - vs};
}

PedigreeBorder DrawPedigreeBorder(int32_t width, int32_t height, bool printBorder, int32_t borderColor, int32_t margin,
                                  double scale)
{
    PedigreeBorder border;
    const double inches = margin / 100.0;
    int32_t inset = 0;
    if (printBorder) {
        // A margin of 20 at scale 1.0 gives 60 + 40 = 100; without the border it is 60. The frames
        // keep their own distances from the page's edge, so a wider margin opens space inside
        // them.
        inset = Nearest((Nearest(inches * kBorderDots) + kBorderExtra) * scale);
        for (const BorderLine& line : kBorderLines) {
            const int32_t c = Nearest(line.distance * scale);
            border.frames.push_back({c, c, width - c, height - c, Nearest(line.penWidth * scale), borderColor});
        }
    } else {
        inset = Nearest(inches * scale * kBorderDots);
    }
    border.area = {inset, inset, width - 2 * inset, height - 2 * inset};
    return border;
}

void ShrinkFontToWidth(TextMeasurer& measurer, ChartFont& font, std::string_view text, int32_t maxWidth,
                       int32_t startSize, int32_t dpi)
{
    int32_t size = startSize;
    SetFontSize(font, size, dpi);
    while (size > 1 && measurer.TextWidth(text, font) > maxWidth)
        SetFontSize(font, --size, dpi);
}

CertificationFit FitCertification(TextMeasurer& measurer, ChartFont font, std::string_view joined, int32_t width,
                                  bool adjust, int32_t dpi)
{
    if (adjust) {
        const ChartFont original = font;
        const int32_t start = FontSize(font, dpi);
        int32_t size = start;
        // Sizes below 1 would not change the font, so the shrinking stops there.
        while (size > 1 && measurer.TextWidth(joined, font) > width)
            SetFontSize(font, --size, dpi);
        // A start of 12 that fits at 9 is kept; one that needs 8 goes back to 12, which is known
        // to be too wide, so the result is two lines.
        if (start - size > 3)
            font = original;
    }
    return {font, measurer.TextWidth(joined, font) > width};
}

PictureSize LogoBitmapSize(const LogoPicture& logo, const ChartArea& area)
{
    const PictureSize box{area.width * 4 / 5, area.height * 4 / 5};
    if (!logo.readable)
        return {std::max(1, box.width), std::max(1, box.height)};
    // A readable logo smaller than the box keeps its size here, while the watermark's place
    // enlarges it to fill the box.
    return ThumbnailSize(logo.size, box, true);
}

ChartPicture WatermarkPlace(const ChartArea& area, PictureSize logo)
{
    LogoBox box{area.width * 4 / 5, area.height * 4 / 5};
    // A logo without a size takes the whole box. The products below are made in 64 bits because
    // two 32-bit sides can overflow.
    if (box.width > 0 && box.height > 0 && logo.width > 0 && logo.height > 0) {
        if (FitsByHeight(box, logo))
            box.width = static_cast<int32_t>(int64_t{box.height} * logo.width / logo.height);
        else
            box.height = static_cast<int32_t>(int64_t{box.width} * logo.height / logo.width);
    }
    const int32_t left = area.left + (area.width - box.width) / 2;
    const int32_t top = area.top + (area.height - box.height) / 2;
    return {left, top, left + box.width, top + box.height};
}

std::optional<ChartPicture> CornerLogoPlace(int32_t left, int32_t top, LogoBox boxA, LogoBox boxB, PictureSize logo)
{
    // Box A wins a tie. For a 200 by 100 logo, a 100 by 300 box A gives 0.5 and a 300 by 100 box B
    // gives 1, so B is taken and the logo is placed 200 by 100.
    const LogoBox box = FitFactor(boxB, logo) > FitFactor(boxA, logo) ? boxB : boxA;
    if (box.width <= 0 || box.height <= 0 || logo.width <= 0 || logo.height <= 0)
        return std::nullopt;
    if (FitsByHeight(box, logo))
        return ChartPicture{left, top, left + static_cast<int32_t>(int64_t{box.height} * logo.width / logo.height),
                            top + box.height};
    return ChartPicture{left, top, left + box.width,
                        top + static_cast<int32_t>(int64_t{box.width} * logo.height / logo.width)};
}
