// The pedigree chart: one column per generation, the subject at the left,
// each ancestor centred between its sire above and its dam below and joined
// to them by brackets. On screen a box shows the titled name (the subject's
// also its registration number and sex); on paper and in pictures each
// generation's level mask chooses the detail lines under the name.
#pragma once

#include "model/breed_file.h"
#include "reports/animal_name_results.h"
#include "reports/chart_drawing.h"

#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

enum class ChartCanvas : uint8_t { Screen, Paper };

// Level-mask bits: what a box (and, for the subject, the page heading) shows.
enum LevelMaskBit : uint16_t {
    kMaskUnderTitles = 1,
    kMaskRegNumber = 2,
    kMaskPublished = 4,
    kMaskBirth = 8,
    kMaskDeath = 16,
    kMaskDescription = 32,
    kMaskClearances = 64,
    kMaskAltRegistration = 128,
    kMaskBreeder = 256,     // heading only
    kMaskOwner = 512,       // heading only
    kMaskBreedName = 1024,  // heading only
    kMaskMicroChip = 2048,  // kept, drawn nowhere
    kMaskDNAIdent = 4096,   // kept, drawn nowhere
    kMaskTitleDates = 8192, // heading only
};

constexpr int32_t kMostChartGenerations = 10;
using LevelMasks = std::array<uint16_t, kMostChartGenerations + 1>;

// The colours of titled names, as colour references.
struct TitleColors {
    int32_t before = 0; // titles before the name only
    int32_t after = 0;  // after the name only
    int32_t both = 0;
};

// From the "Display Pedigree Colors" option: 0 black, 1 red, 2 red before,
// green after and maroon for both; any other value is taken as 1.
TitleColors TitleColorsOf(int32_t displayPedigreeColors);

struct PedigreeChartSettings {
    ChartCanvas canvas = ChartCanvas::Screen;
    int32_t generations = 5; // N beyond the subject, 1 to 10
    LevelMasks levelMasks{};
    bool annotated = false;
    TitleColors titleColors{};
    ChartFont font{};     // the canvas font: the body font, or the window's on screen
    int32_t fontDpi = 96; // the resolution at which the canvas takes point sizes
    int32_t penWidth = 1;
    // Paper only: the ticks of this run.
    bool titlesInColor = false;
    bool boldTitles = false;
    bool adjustFontSize = false;
    bool certification = false;
    bool printHeading = false;
    bool excludeMain = false;            // with printHeading: the subject only in the heading
    bool registrationOnNameLine = false; // customization bit 0x800
};

// Box places: PositionX is a box's left, PositionY its centre line.
class ChartGeometry {
public:
    ChartGeometry() = default;
    // `subjectExcluded`: the subject's column is left out and generation 1
    // starts at the left edge.
    ChartGeometry(ChartArea area, int32_t generations, int32_t widestWidth, bool subjectExcluded);

    int32_t PositionX(int32_t position) const;
    int32_t PositionY(int32_t position) const;

private:
    ChartArea area_{};
    int32_t generations_ = 1;
    int32_t widestWidth_ = 0;
    bool subjectExcluded_ = false;
};

// The row height R: the area's height over the number of positions, two
// rows more when certification lines share the page with a fitted font.
int32_t ChartRowHeight(const PedigreeChartSettings& settings, int32_t areaHeight);

// A box whose animal has notes, for the annotations.
struct AnnotationEntry {
    int32_t permID = 0;
    int32_t position = 0;
};

// Where the screen chart wrote a name, for hovering.
struct NameRectangle {
    std::string text{};
    std::optional<int32_t> color{};
    int32_t x1 = 0;
    int32_t x2 = 0;
    int32_t y1 = 0;
    int32_t y2 = 0;
    int32_t permID = 0; // the animal at the position; 0 for none
};

struct PedigreeChart {
    std::string caption{}; // "Pedigree of " and the subject's titled name
    ChartDrawing drawing{};
    ChartGeometry geometry{};
    ChartFont font{};     // the chart's font, as the canvas keeps it after the chart
    int32_t bodySize = 0; // its size in points, reported as the body size
    int32_t rowHeight = 0;
    int32_t gap = 0;           // g: the width of "aa"
    int32_t wrapWidth = 0;     // w
    int32_t bracketOffset = 0; // v
    int32_t widestWidth = 0;   // of the last generation's texts
    std::vector<AnnotationEntry> annotations{};
    std::vector<NameRectangle> nameRectangles{}; // screen only: one per position
    std::vector<std::exception_ptr> errors{};    // of boxes that failed; the others stand
};

// Lays out the chart of `subject` (the name dialog's results, typed parents
// included) in `area`.
PedigreeChart DrawPedigreeBody(Breed_File& file, const AnimalNameResults& subject,
                               const PedigreeChartSettings& settings, ChartArea area, TextMeasurer& measurer);
