// The pedigree window's "&Print": the "Print Pedigree" dialog, then the
// year-book picture, a picture under a name the user chooses, or one print
// job per copy. The printer keeps its own orientation afterwards, also when
// the run fails; failures pass on to the window's guard.
#pragma once

#include "app/reports/pedigree_printing.h"
#include "app/reports/pedigree_run.h"

class Breed_File;
class ProgramSettings;
class TPedigreePrinterDlg;
struct AnimalNameResults;

// What the window's font-size panel shows after the action.
struct PrintActionResult {
    PedigreeFontSizes sizes;
    // "Automatically Adjust Font Size" was ticked and a size is above 0.
    bool showSizes = false;
};

// `dialog` is the window's print dialog for this subject; `jobs` the jobs on
// the program's printer (tests watch them). A PDF printer without a file
// asks for one before the first job.
PrintActionResult RunPrintAction(TPedigreePrinterDlg& dialog, Breed_File& file, const AnimalNameResults& subject,
                                 const ProgramSettings& settings, QWidget* owner, PedigreePrintJobs& jobs);

// The same on the program's printer.
PrintActionResult RunPrintAction(TPedigreePrinterDlg& dialog, Breed_File& file, const AnimalNameResults& subject,
                                 const ProgramSettings& settings, QWidget* owner);
