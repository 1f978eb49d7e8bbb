// Prints a report's pages onto a page device: each page with its header
// (the caption at the left, the date and the page number at the right), the
// copies as jobs, and a Cancel that abandons the job in progress.
#pragma once

#include "app/report_viewer/report_pagination.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class QPainter;
class QPrinter;

// Where printed pages go: a printer, or a recorder in tests.
class ReportPageSink {
public:
    virtual ~ReportPageSink() = default;
    virtual void BeginJob(const QString& title) = 0;
    virtual void NewPage() = 0; // before every page but the first of a job
    // The header on line 0 of the page.
    virtual void Header(const QString& caption, const QString& rightText) = 0;
    // A report line on line `lineOnPage` of the page.
    virtual void Line(int lineOnPage, const QString& text) = 0;
    virtual void EndJob() = 0;
    // Abandons the job: nothing of it is printed.
    virtual void AbortJob() = 0;
};

struct ReportPrintRequest {
    QString caption;
    QString date;         // shown in the header before "  p. " and the page number
    int linesPerPage = 0; // L
    int fromPage = 0;     // 0: every page
    int toPage = 0;
    ReportCopies copies{1, 1, 1, 1};
};

enum class PrintOutcome { Printed, Cancelled };

// Called after every printed line with the percent done over all jobs; false
// cancels. It is where window events run.
using PrintProgress = std::function<bool(int percent)>;

// Prints, or abandons the job in progress when `progress` says so. A failure
// abandons the job in progress too and passes on.
PrintOutcome PrintReportPages(const QStringList& lines, const ReportPrintRequest& request, ReportPageSink& sink,
                              const PrintProgress& progress);

// Pages on the program's printer with the report printer font; lines stand
// 200 device units from the left edge of the printable area. A job is held
// until it ends and only then handed to the printer, so an abandoned job
// prints nothing (the printer engines cannot take back what they were given).
class PrinterPageSink : public ReportPageSink {
public:
    explicit PrinterPageSink(const QFont& font);
    ~PrinterPageSink() override;

    // L for the printer and font.
    int LinesPerPage() const;

    void BeginJob(const QString& title) override;
    void NewPage() override;
    void Header(const QString& caption, const QString& rightText) override;
    void Line(int lineOnPage, const QString& text) override;
    void EndJob() override;
    void AbortJob() override;

private:
    struct HeldPage {
        QString caption;
        QString rightText;
        std::vector<std::pair<int, QString>> lines;
    };

    void PrintPage(QPainter& painter, QPrinter& printer, const HeldPage& page) const;

    QFont font_;
    QString title_;
    std::vector<HeldPage> pages_;
};
