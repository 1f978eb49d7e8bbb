/*
 * Runs the print dialog and sends the accepted options to one of three outputs: year-book picture,
 * chosen picture file or printer. The year-book box wins when both file boxes are ticked, and the
 * printer is used when neither is. A cancelled dialog or file prompt returns early with showSizes
 * still false.
 */
#include "app/reports/pedigree_print_action.h"

#include "app/common/common_dialogs.h"
#include "app/common/program_printer.h"
#include "app/reports/pedigree_picture.h"
#include "app/reports/pedigree_printer_dlg.h"
#include "model/common_routines.h"
#include "reports/qt_text.h"

#include <QCoreApplication>
#include <QPrinter>

namespace {

QString SavePictureFilter()
{
    return QStringLiteral(
        "All (*.jpg;*.jpeg;*.bmp;*.png) (*.jpg *.jpeg *.bmp *.png);;"
        "JPEG files (*.jpg,*.jpeg) (*.jpg *.jpeg);;Bitmaps (*.bmp) (*.bmp);;PNG files (*.png) (*.png)");
}

// Puts the printer's orientation back however the action ends, also on the
// printer that takes the place of one a failed job left stuck.
class OrientationRestore {
public:
    // Just the orientation is kept, not a reference to the printer; the destructor calls
    // ProgramPrinter() again and so reaches whichever printer is current by then.
    OrientationRestore() : orientation_(ProgramPrinter().pageLayout().orientation()) {}
    ~OrientationRestore() { ProgramPrinter().setPageOrientation(orientation_); }
    OrientationRestore(const OrientationRestore&) = delete;
    OrientationRestore& operator=(const OrientationRestore&) = delete;

private:
    QPageLayout::Orientation orientation_;
};

} // namespace

PrintActionResult RunPrintAction(TPedigreePrinterDlg& dialog, Breed_File& file, const AnimalNameResults& subject,
                                 const ProgramSettings& settings, QWidget* owner, PedigreePrintJobs& jobs)
{
    PrintActionResult result;
    // Taken before the dialog opens, so a change made by the dialog or by a job is undone on each
    // return and on an exception.
    const OrientationRestore orientation;
    if (!dialog.GetPrintOptions())
        return result;
    // Handles waiting events, such as repainting where the dialog stood, before the rendering
    // holds up the event loop.
    QCoreApplication::processEvents();
    const PedigreeRun run{file, subject, dialog.PrintOptions(), settings, owner};
    if (run.options.yearbook) {
        if (const auto sizes = SaveYearbookPicture(run))
            result.sizes = *sizes;
    } else if (run.options.filePrint) {
        const auto chosen = AskFileName(owner, {.mode = FileRequest::Mode::Save,
                                                .caption = QStringLiteral("Save Pedigree Image"),
                                                .folder = PathText(ReportsFolder),
                                                .filter = SavePictureFilter(),
                                                .defaultSuffix = QStringLiteral("jpg")});
        if (!chosen)
            return result;
        if (const auto sizes = SavePedigreeImage(run, *chosen))
            result.sizes = *sizes;
    } else {
        if (!AskMissingPrintFile(owner))
            return result;
        // Three copies are three PrintPedigree calls, and the sizes kept are those of the last.
        // With a count of 0 nothing is printed.
        for (int copy = 0; copy < run.options.copies; ++copy)
            result.sizes = PrintPedigree(run, jobs);
    }
    // One size above 0 is enough: heading 0 with body 9 still shows the panel if the adjust option
    // is on.
    result.showSizes = run.options.adjustFontSize && (result.sizes.heading > 0 || result.sizes.body > 0);
    return result;
}

PrintActionResult RunPrintAction(TPedigreePrinterDlg& dialog, Breed_File& file, const AnimalNameResults& subject,
                                 const ProgramSettings& settings, QWidget* owner)
{
    PedigreePrintJobs jobs;
    return RunPrintAction(dialog, file, subject, settings, owner, jobs);
}
