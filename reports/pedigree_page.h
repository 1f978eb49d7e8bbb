// A printed or saved pedigree page inside its border: the heading about the
// subject, the logo or watermark, the chart with each generation's detail
// lines, the certification lines and the subject's breeders and owners;
// and the pages of notes that follow an annotated pedigree on paper.
#pragma once

#include "model/breed_file.h"
#include "reports/animal_name_results.h"
#include "reports/chart_drawing.h"
#include "reports/pedigree_chart.h"
#include "reports/pedigree_page_geometry.h"
#include "reports/pedigree_print_options.h"

#include <cstdint>
#include <optional>
#include <vector>

struct PedigreePageSettings {
    PedigreePrintOptions options{};
    // The stored fonts as this canvas takes them.
    ChartFont headingFont{ChartFace::Heading};
    ChartFont bodyFont{ChartFace::Body};
    int32_t fontDpi = 96;
    double scale = 1.0; // the drawing scale: pen widths and the logo's gap
    TitleColors titleColors{};
    bool registrationOnNameLine = false; // customization bit 0x800
    // Present when a logo is to be drawn: ticked, named, and the file exists.
    std::optional<LogoPicture> logo{};
};

struct PedigreePage {
    ChartDrawing drawing{};
    PedigreeChart chart{};
    int32_t headingSize = 0; // 0 without a heading
};

// `area` is the page inside its margin and border.
PedigreePage DrawPedigreePage(Breed_File& file, const AnimalNameResults& subject, const PedigreePageSettings& settings,
                              ChartArea area, TextMeasurer& measurer);

// The pages of notes after the chart: "Highlights of Animals in Pedigree of"
// and the subject, then each annotated animal once with its notes. An
// animal starts a new page when its notes would pass the bottom of a page
// that already lists one. No page when no entry has notes.
std::vector<ChartDrawing> AnnotationPages(Breed_File& file, const AnimalNameResults& subject,
                                          const std::vector<AnnotationEntry>& entries,
                                          const PedigreePageSettings& settings, ChartArea area, TextMeasurer& measurer);
