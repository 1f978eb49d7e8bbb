// The "Pedigree" settings as the choices of a printed or saved pedigree, and
// the page's two printer fonts with their colours.
#pragma once

#include "app/reports/chart_painter.h"
#include "reports/pedigree_print_options.h"

class ProgramSettings;

inline constexpr char kPedigreeSection[] = "Pedigree";

// Every stored choice; one copy, and neither file box ticked.
PedigreePrintOptions LoadPedigreePrintOptions(const ProgramSettings& settings);

// Every choice back into the settings ("Page Pause" too), but the number of
// copies.
void StorePedigreePrintOptions(ProgramSettings& settings, const PedigreePrintOptions& options);

// "Pedigree Heading Font (Printer)" and "Pedigree Body Font (Printer)".
ChartFaces PedigreePrinterFaces(const ProgramSettings& settings);
