/*
 * Works out which report lines fall on which page and how copies become jobs and repeats. The
 * lines per page give the page count, both give the page list, and a job repeats that list.
 */
#include "app/report_viewer/report_pagination.h"

#include <algorithm>

int ReportLinesPerPage(int pageHeight, int lineHeight)
{
    // A line height of zero cannot be divided by; the 4 returned leaves room for one report line.
    if (lineHeight <= 0)
        return kFirstReportLineOnPage + 1;
    return pageHeight / lineHeight - 6;
}

int ReportLinesOnPage(int linesPerPage)
{
    return std::max(1, linesPerPage - kFirstReportLineOnPage);
}

int ReportPageCount(int lineCount, int linesPerPage)
{
    const int perPage = ReportLinesOnPage(linesPerPage);
    // Rounds up: 12 lines at 5 a page give (12 + 4) / 5 = 3 pages.
    return std::max(0, (lineCount + perPage - 1) / perPage);
}

std::vector<ReportPage> ReportPages(int lineCount, int linesPerPage, int fromPage, int toPage)
{
    const int perPage = ReportLinesOnPage(linesPerPage);
    const int pageCount = ReportPageCount(lineCount, linesPerPage);
    const int first = fromPage <= 0 ? 1 : fromPage;
    const int last = fromPage <= 0 ? pageCount : std::min(toPage, pageCount);
    std::vector<ReportPage> pages;
    for (int number = first; number <= last; ++number) {
        // With 12 lines at 5 a page, page 3 starts at index 10 and holds min(5, 2) = 2 lines.
        const int firstLine = (number - 1) * perPage;
        pages.push_back({number, firstLine, std::min(perPage, lineCount - firstLine)});
    }
    return pages;
}

ReportCopies SplitCopies(int copies, bool collate, bool printerMakesCopies, bool outputIsFile)
{
    copies = std::max(1, copies);
    // Three collated copies become three jobs, or for a file one job with the range three times.
    if (collate)
        return outputIsFile ? ReportCopies{1, 1, copies, 1} : ReportCopies{copies, 1, 1, 1};
    if (printerMakesCopies)
        return {1, copies, 1, 1};
    return {1, 1, 1, copies};
}

std::vector<ReportPage> ReportJobPages(const std::vector<ReportPage>& range, const ReportCopies& copies)
{
    std::vector<ReportPage> job;
    // Pages 1 and 2 with two range repeats give 1 2 1 2; with two page repeats, 1 1 2 2.
    for (int repeat = 0; repeat < copies.rangeRepeats; ++repeat) {
        for (const ReportPage& page : range)
            job.insert(job.end(), static_cast<std::size_t>(copies.pageRepeats), page);
    }
    return job;
}
