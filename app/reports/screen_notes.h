// The notes of an annotated pedigree on the screen, written below the
// chart: for each animal with notes, a blank line, its numbered heading,
// then each note indented. The picture grows to hold them.
#pragma once

#include "app/reports/chart_painter.h"

class Breed_File;
class GrowingPicture;
struct PedigreeChart;

struct ScreenNotes {
    int bottom = 0;       // below the last line written
    bool complete = true; // false when the picture could not grow for a line
};

// `top` is where the notes begin; `left` the chart's left edge.
ScreenNotes WriteScreenNotes(GrowingPicture& picture, Breed_File& file, const PedigreeChart& chart,
                             const ChartFaces& faces, int left, int top);
