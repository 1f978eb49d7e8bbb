/*
 * Prints rows of three texts as aligned columns and starts a new page when one is full.
 * PrintConflictRows measures every row before it draws the first, because the column positions
 * depend on the widest texts. It works only through the canvas, and PrinterConflictCanvas answers
 * those calls from the painter of a print job.
 */
#include "app/delete_animal/conflict_printing.h"

#include "reports/qt_text.h"

#include <QPrinter>

#include <algorithm>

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
        // The reference is good for this pass only, as the next emplace_back may move the
        // elements.
        Line& line =
            lines.emplace_back(Line{FromCp1252(row.item), FromCp1252(row.deleted), FromCp1252(row.replacement)});
        itemWidth = std::max(itemWidth, canvas.TextWidth(line.item));
        deletedWidth = std::max(deletedWidth, canvas.TextWidth(line.deleted));
    }
    // With a widest item of 300 and a widest deleted text of 150, the columns start at 200, 520
    // and 690.
    const int deletedLeft = kItemLeft + itemWidth + kColumnGap;
    const int replacementLeft = deletedLeft + deletedWidth + kColumnGap;
    int top = kTop;
    for (const Line& line : lines) {
        const int height = canvas.TextHeight(line.item);
        // The first row on a page is drawn even if it is too tall, which avoids a blank page
        // before it. On a page 1000 high, a row of 40 at 980 would end at 1020 and so moves to the
        // next page.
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

PrinterConflictCanvas::PrinterConflictCanvas(const QFont& font) : job_(QStringLiteral("Delete Name Error Differences"))
{
    // Binding the font to the printer makes its point size follow the printer's resolution.
    job_.Painter().setFont(QFont(font, &job_.Printer()));
}

int PrinterConflictCanvas::TextWidth(const QString& text)
{
    return job_.Painter().fontMetrics().horizontalAdvance(text);
}

int PrinterConflictCanvas::TextHeight(const QString&)
{
    return job_.Painter().fontMetrics().height();
}

int PrinterConflictCanvas::PageHeight()
{
    QPrinter& printer = job_.Printer();
    // Taken at the printer's own resolution, so that the height is in the same pixels as the font
    // metrics.
    return printer.pageLayout().paintRectPixels(printer.resolution()).height();
}

void PrinterConflictCanvas::NewPage()
{
    job_.NewPage();
}

void PrinterConflictCanvas::TextOut(int x, int top, const QString& text)
{
    // drawText takes the baseline as its y, so the ascent is added to the top of the row.
    job_.Painter().drawText(QPoint(x, top + job_.Painter().fontMetrics().ascent()), text);
}
