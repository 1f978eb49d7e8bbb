// The program's printer, chosen in the printer set-up and used by every
// print. It always has a page: without an installed printer it is a PDF
// printer. A print job on it starts, pages on and ends through one class, so
// that a job that fails or is abandoned is cleaned up the same way everywhere.
#pragma once

#include "model/scoped_override.h"

#include <QPainter>
#include <QString>

#include <memory>

class QPrinter;
class QWidget;

// Fetch it for each job and keep no reference past the job: a job that could
// not start leaves Qt's printer object active for good, refusing every later
// job and set-up, and the next fetch puts a fresh printer with the same
// settings in its place.
QPrinter& ProgramPrinter();

// Before a job: a PDF printer without a file asks for one in the print
// dialog. False when the user cancelled it, and the job is not to start.
bool AskMissingPrintFile(QWidget* parent);

// One job on the program's printer, painted through Painter(): it starts
// when made (a printer that cannot start it throws), goes to the printer with
// End(), and is abandoned when destroyed before.
class ProgramPrintJob {
public:
    explicit ProgramPrintJob(const QString& title);
    ~ProgramPrintJob();
    ProgramPrintJob(const ProgramPrintJob&) = delete;
    ProgramPrintJob& operator=(const ProgramPrintJob&) = delete;

    QPainter& Painter() { return painter_; }
    // The printer of this job: a printer with a job in hand is never replaced.
    QPrinter& Printer() { return printer_; }
    void NewPage();
    void End();

private:
    QPrinter& printer_;
    QPainter painter_;
};

// While it lives, `printer` is the program's printer (tests).
class ScopedProgramPrinter : public ScopedOverride<std::unique_ptr<QPrinter>> {
public:
    explicit ScopedProgramPrinter(std::unique_ptr<QPrinter> printer);
};
