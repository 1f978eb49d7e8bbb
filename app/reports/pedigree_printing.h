// Prints a pedigree: one copy as one print job, the chart page and, for an
// annotated pedigree, its pages of notes; with "Pause Between Pages" each
// page of notes is a job of its own, started once the user has loaded paper.
#pragma once

#include "app/common/program_printer.h"
#include "app/reports/pedigree_run.h"

#include <QString>

#include <optional>

class QPainter;

// The print jobs on the program's printer, one at a time: tests watch them
// through it.
class PedigreePrintJobs {
public:
    virtual ~PedigreePrintJobs() = default;

    // Starts a job called `title`; its painter lasts until the job ends.
    virtual QPainter& BeginJob(const QString& title);
    virtual void NewPage();
    virtual void EndJob();
    // Abandons the job in hand, if any, without printing it.
    virtual void AbortJob();

private:
    std::optional<ProgramPrintJob> job_;
};

// In the dialog's orientation, on the program's printer; the caller
// restores the printer's own.
PedigreeFontSizes PrintPedigree(const PedigreeRun& run, PedigreePrintJobs& jobs);
