// The printed conflict table: every row from the heading on as one line, in
// three columns measured on the printer. The drawing goes through a small
// canvas, so that a test can record it.
#pragma once

#include "app/common/program_printer.h"
#include "model/conflict_rows.h"

#include <QFont>
#include <QString>

#include <vector>

// Where the table is drawn; sizes and positions in printer units.
class ConflictPrintCanvas {
public:
    virtual ~ConflictPrintCanvas() = default;
    virtual int TextWidth(const QString& text) = 0;
    virtual int TextHeight(const QString& text) = 0;
    virtual int PageHeight() = 0;
    virtual void NewPage() = 0;
    // `top` is the top of the text's line.
    virtual void TextOut(int x, int top, const QString& text) = 0;
};

// From y = 100 down by the height of each item text: the item at x = 200,
// the deleted record's value at w1 + 220 and the replacement's at
// w1 + w2 + 240, w1 and w2 the widest item and deleted value. A line that
// would pass the page's foot starts a new page at y = 100.
void PrintConflictRows(const std::vector<ConflictRow>& rows, ConflictPrintCanvas& canvas);

// A print job on the program's printer, titled "Delete Name Error
// Differences"; it starts when made (a printer that cannot start it throws),
// goes to the printer with End() and is abandoned when destroyed before.
class PrinterConflictCanvas : public ConflictPrintCanvas {
public:
    explicit PrinterConflictCanvas(const QFont& font);

    void End() { job_.End(); }

    int TextWidth(const QString& text) override;
    int TextHeight(const QString& text) override;
    int PageHeight() override;
    void NewPage() override;
    void TextOut(int x, int top, const QString& text) override;

private:
    ProgramPrintJob job_;
};
