// One print or picture run of a pedigree: whose pedigree, this run's
// choices, and the program settings behind the page's fonts and colours.
// The pedigree window starts runs with itself as the owner of any question.
#pragma once

#include "app/reports/chart_painter.h"
#include "reports/animal_name_results.h"
#include "reports/pedigree_page.h"
#include "reports/pedigree_print_options.h"

class Breed_File;
class ProgramSettings;
class QWidget;

struct PedigreeRun {
    Breed_File& file;
    AnimalNameResults subject;
    PedigreePrintOptions options;
    const ProgramSettings& settings;
    QWidget* owner = nullptr;
};

// The font sizes a run used, in points, for the window's font-size panel.
struct PedigreeFontSizes {
    int heading = 0;
    int body = 0;
};

// The page settings of a run on a canvas that takes point sizes at
// `fontDpi`, with the two stored font sizes times `sizeFactor` div
// `sizeDivisor`.
PedigreePageSettings RunPageSettings(const PedigreeRun& run, int fontDpi, double scale, int sizeFactor = 1,
                                     int sizeDivisor = 1);

// Hands the failures of a chart's boxes to the application's exception
// handler, one after the other.
void ReportChartErrors(QWidget* owner, const PedigreeChart& chart);

// "Pedigree of " and the subject's titled name: the print job's title.
QString PedigreeJobTitle(const PedigreeRun& run);

// The subject's registered name (the typed one when it is not in the data set).
std::string SubjectPlainName(const PedigreeRun& run);
