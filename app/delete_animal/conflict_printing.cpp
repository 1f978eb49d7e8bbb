#include "app/delete_animal/conflict_printing.h"

#include "reports/qt_text.h"

#include <QPrinter>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kTop = 100;
constexpr int kItemLeft = 200;
constexpr int kColumnGap = 20;

} // namespace

void PrintConflictRows(const std::vector<ConflictRow>& rows, ConflictPrintCanvas& canvas)
{
    struct Line {
        QString item, deleted, replacement;
    };
    std::vector<Line> lines;
    int itemWidth = 0;
    int deletedWidth = 0;
    for (const ConflictRow& row : rows) {
        Line& line =
            lines.emplace_back(Line{FromCp1252(row.item), FromCp1252(row.deleted), FromCp1252(row.replacement)});
        itemWidth = std::max(itemWidth, canvas.TextWidth(line.item));
        deletedWidth = std::max(deletedWidth, canvas.TextWidth(line.deleted));
    }
    const int deletedLeft = kItemLeft + itemWidth + kColumnGap;
    const int replacementLeft = deletedLeft + deletedWidth + kColumnGap;
    int top = kTop;
    for (const Line& line : lines) {
        const int height = canvas.TextHeight(line.item);
        if (top > kTop && top + height > canvas.PageHeight()) {
            canvas.NewPage();
            top = kTop;
        }
        canvas.TextOut(kItemLeft, top, line.item);
        canvas.TextOut(deletedLeft, top, line.deleted);
        canvas.TextOut(replacementLeft, top, line.replacement);
        top += height;
    }
}

PrinterConflictCanvas::PrinterConflictCanvas(QPrinter& printer, const QFont& font) : printer_(printer)
{
    printer_.setDocName(QStringLiteral("Delete Name Error Differences"));
    if (!painter_.begin(&printer_))
        throw std::runtime_error("The printer could not start the print job.");
    painter_.setFont(QFont(font, &printer_));
}

PrinterConflictCanvas::~PrinterConflictCanvas()
{
    painter_.end();
}

int PrinterConflictCanvas::TextWidth(const QString& text)
{
    return painter_.fontMetrics().horizontalAdvance(text);
}

int PrinterConflictCanvas::TextHeight(const QString&)
{
    return painter_.fontMetrics().height();
}

int PrinterConflictCanvas::PageHeight()
{
    return printer_.pageLayout().paintRectPixels(printer_.resolution()).height();
}

void PrinterConflictCanvas::NewPage()
{
    if (!printer_.newPage())
        throw std::runtime_error("The printer could not start a new page.");
}

void PrinterConflictCanvas::TextOut(int x, int top, const QString& text)
{
    painter_.drawText(QPoint(x, top + painter_.fontMetrics().ascent()), text);
}
