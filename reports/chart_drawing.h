// A drawing of a pedigree chart or page without a device: texts, lines,
// frames and a picture in canvas units, in the order they are drawn. One
// painter draws it on the screen, on a printer page and into a picture, and
// the layout measures its texts through a TextMeasurer, so the layout can be
// computed and tested without any device.
#pragma once

#include "reports/picture_size.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The two fonts a page uses; the chart on screen uses the window's font as
// its body font.
enum class ChartFace : uint8_t { Heading, Body };

// A font as the layout sets it: its character height in device pixels, so
// that sizes in points follow the canvas's own resolution (FontSize).
struct ChartFont {
    ChartFace face = ChartFace::Body;
    int32_t height = 1;
    bool bold = false;
    bool italic = false;

    bool operator==(const ChartFont&) const = default;
};

// The size in points of `font` at `dpi`, rounded as the height was set.
int32_t FontSize(const ChartFont& font, int32_t dpi);
// Sets the size in points at `dpi`; a height below one pixel becomes one.
void SetFontSize(ChartFont& font, int32_t size, int32_t dpi);

// a * b / c rounded to the nearest integer, halves away from zero; 0 when c is 0.
int32_t MulDiv(int64_t a, int64_t b, int64_t c);

// Text and colours are those of the canvas: Windows-1252 text, colour
// references (0x00BBGGRR) where a colour is given.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual int32_t TextWidth(std::string_view text, const ChartFont& font) = 0;
    // The height of a line in `font`, whatever its text.
    virtual int32_t TextHeight(const ChartFont& font) = 0;
};

// `top` is the top of the line; no colour is the face's own colour.
struct ChartText {
    int32_t x = 0;
    int32_t top = 0;
    std::string text{};
    ChartFont font{};
    std::optional<int32_t> color{};
};

struct ChartLine {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    int32_t penWidth = 1;
    int32_t color = 0;
};

// A rectangle's outline, not filled; right and bottom are inside it.
struct ChartFrame {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t penWidth = 1;
    int32_t color = 0;
};

// The logo, loaded as a thumbnail into `box`, stretched into the rectangle
// (right and bottom outside it).
struct ChartPicture {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    PictureSize box{};
};

using ChartItem = std::variant<ChartText, ChartLine, ChartFrame, ChartPicture>;

struct ChartDrawing {
    std::vector<ChartItem> items{};

    void Add(ChartItem item) { items.push_back(std::move(item)); }
    void Append(const ChartDrawing& other) { items.insert(items.end(), other.items.begin(), other.items.end()); }
};

// The chart's place on its canvas.
struct ChartArea {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
};
