// How a report's lines fall onto printed pages. A page carries the header on
// line 0, two empty lines, and then report lines up to the page's last line;
// so a page of L lines holds L - 3 report lines (always at least one).
#pragma once

#include <vector>

// L: the page height in lines of the report font, less 6.
int ReportLinesPerPage(int pageHeight, int lineHeight);

// The report lines one page holds.
int ReportLinesOnPage(int linesPerPage);

// The line of the page on which the first report line of a page stands.
inline constexpr int kFirstReportLineOnPage = 3;

int ReportPageCount(int lineCount, int linesPerPage);

struct ReportPage {
    int number;    // from 1
    int firstLine; // index of the first report line on it
    int lineCount;
    bool operator==(const ReportPage&) const = default;
};

// The pages from `fromPage` to `toPage` (counted from 1, cut to the pages
// that exist); fromPage 0 means every page.
std::vector<ReportPage> ReportPages(int lineCount, int linesPerPage, int fromPage = 0, int toPage = 0);

// How requested copies are made.
struct ReportCopies {
    int jobs;          // print jobs, each of the whole range
    int printerCopies; // copies the printer makes of each job
    int rangeRepeats;  // times the whole range is printed in a row within a job
    int pageRepeats;   // times each page is printed in a row within a job
    bool operator==(const ReportCopies&) const = default;
};

// Collated copies are separate jobs, except into a file, where a second job
// would overwrite the first: there the range is printed again within the one
// job. Uncollated copies are the printer's copy count, or each page printed
// again in a row when the printer cannot make copies.
ReportCopies SplitCopies(int copies, bool collate, bool printerMakesCopies, bool outputIsFile);

// The pages of one job in the order they are printed: the range once per
// range repeat, each page of it once per page repeat.
std::vector<ReportPage> ReportJobPages(const std::vector<ReportPage>& range, const ReportCopies& copies);
