// Prints a pedigree: one copy as one print job, the chart page and, for an
// annotated pedigree, its pages of notes; with "Pause Between Pages" each
// page of notes is a job of its own, started once the user has loaded paper.
#pragma once

#include "app/reports/pedigree_run.h"

#include <QString>

class QPainter;
class QPrinter;

// The print jobs on a printer: tests watch them through it.
class PedigreePrintJobs {
public:
    explicit PedigreePrintJobs(QPrinter& printer) : printer_(printer) {}
    virtual ~PedigreePrintJobs() = default;

    QPrinter& Printer() const { return printer_; }

    // Starts a job called `title` with `painter` on the printer.
    virtual void BeginJob(QPainter& painter, const QString& title);
    virtual void NewPage();
    virtual void EndJob(QPainter& painter);
    // Ends a failed job without printing it.
    virtual void AbortJob(QPainter& painter);

private:
    QPrinter& printer_;
};

// In the dialog's orientation; the caller restores the printer's own.
PedigreeFontSizes PrintPedigree(const PedigreeRun& run, PedigreePrintJobs& jobs);
