/*
 * Prepares what a pedigree run needs besides the drawing itself: page settings with scaled fonts,
 * colours and logo, the subject's names, and the reporting of failures collected in a chart. The
 * functions keep no state between calls; each works from the PedigreeRun or chart it is given.
 */
#include "app/reports/pedigree_run.h"

#include "app/common/exception_guard.h"
#include "app/reports/pedigree_print_settings.h"
#include "app/settings/program_settings.h"
#include "model/customization_flags.h"
#include "model/dog.h"
#include "reports/qt_text.h"
#include "reports/report_subject.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

// Customization bit: the registration number on the name line of pedigrees.
constexpr quint64 kCustomRegistrationOnNameLine = 0x800;

// Takes only bold and italic from the stored font; the size comes separately because
// RunPageSettings may have scaled it.
ChartFont StoredFont(ChartFace face, const QFont& font, int size, int fontDpi)
{
    ChartFont chart{face};
    chart.bold = font.bold();
    chart.italic = font.italic();
    SetFontSize(chart, size, fontDpi);
    return chart;
}

// The logo a run draws: ticked, named, and the file there. A file that
// cannot be read as a picture still gives the thumbnail's error picture.
std::optional<LogoPicture> RunLogo(const PedigreePrintOptions& options)
{
    if (!options.useLogo || options.logoName == kNoFileChosen)
        return std::nullopt;
    const QString file = PathText(options.logoName);
    if (!QFileInfo(file).isFile())
        return std::nullopt;
    // Asks for the dimensions without decoding the whole picture; an invalid size means they could
    // not be read.
    const QSize size = QImageReader(file).size();
    if (!size.isValid())
        return LogoPicture{};
    return LogoPicture{true, {size.width(), size.height()}};
}

} // namespace

PedigreePageSettings RunPageSettings(const PedigreeRun& run, int fontDpi, double scale, int sizeFactor, int sizeDivisor)
{
    const ChartFaces faces = PedigreePrinterFaces(run.settings);
    // Multiplies before the integer division: 11 points at 3/4 give 33 / 4 = 8, whereas 3 / 4
    // taken first would give 0. The fraction is cut off, and the divisor must not be zero.
    const int headingSize = faces.heading.pointSize() * sizeFactor / sizeDivisor;
    const int bodySize = faces.body.pointSize() * sizeFactor / sizeDivisor;
    PedigreePageSettings page;
    page.options = run.options;
    page.headingFont = StoredFont(ChartFace::Heading, faces.heading, headingSize, fontDpi);
    page.bodyFont = StoredFont(ChartFace::Body, faces.body, bodySize, fontDpi);
    page.fontDpi = fontDpi;
    page.scale = scale;
    page.titleColors = TitleColorsOf(run.settings.Int("Options", "Display Pedigree Colors"));
    page.registrationOnNameLine = FlagsContain(kCustomRegistrationOnNameLine, run.settings.CustomizationCode());
    page.logo = RunLogo(run.options);
    return page;
}

void ReportChartErrors(QWidget* owner, const PedigreeChart& chart)
{
    // Each failure has its own guard, so reporting one does not keep the next from being reported.
    for (const std::exception_ptr& failure : chart.errors)
        RunGuarded(owner, [&] { std::rethrow_exception(failure); });
}

QString PedigreeJobTitle(const PedigreeRun& run)
{
    TDog record(run.file);
    RecallReportSubject(record, run.subject);
    return QStringLiteral("Pedigree of ") + FromCp1252(record.GetNameAndTitle());
}

// Recalls the subject as PedigreeJobTitle does, but returns the record's name bytes without
// converting them to a QString.
std::string SubjectPlainName(const PedigreeRun& run)
{
    TDog record(run.file);
    RecallReportSubject(record, run.subject);
    return record.GetName();
}
