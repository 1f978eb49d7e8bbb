/*
 * Shows a report in a text field and runs the actions on it. LoadReport fills lines_ and the
 * window title, and printing and saving work from these two, not from the text field. Printing
 * runs inside the click that started it: each progress call pumps window events, so a click on
 * Cancel can set cancelPrint_, which the same call then reads. Apart from that, releasing the
 * mouse or asking for the context menu stores the selection and decides which jumps are enabled;
 * the jump actions later use that stored text.
 */
#include "app/report_viewer/report_viewer_dlg.h"

#include "app/common/common_dialogs.h"
#include "app/common/event_pump.h"
#include "app/common/exception_guard.h"
#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/message_boxes.h"
#include "app/common/program_printer.h"
#include "app/report_viewer/report_date.h"
#include "app/report_viewer/report_file.h"
#include "app/report_viewer/report_jumps.h"
#include "app/settings/program_settings.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/text_encoding.h"
#include "model/title_stripping.h"
#include "reports/qt_text.h"
#include "ui_report_viewer_dlg.h"

#include <QMenu>
#include <QPrinter>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <QWheelEvent>

namespace {

// A standard wheel notch (120) scrolls three lines.
constexpr int kWheelDeltaPerLine = 40;
// A longer selection is cut to this length before it is looked up as a name.
constexpr qsizetype kMaxSelection = 255;

bool NamesAnAnimal(const QString& text)
{
    // Without an open data set there is nothing to look the name up in, so no selection counts as
    // an animal.
    if (!CurrentBreedFile || text.isEmpty())
        return false;
    std::string plainName;
    try {
        StripTitlesPlain(ToCp1252(text), plainName);
    } catch (const TextEncodingError&) {
        return false; // no name of a data set holds the character
    }
    return CurrentBreedFile->IsAnimalInData(plainName);
}

} // namespace

TReportViewerDlg::TReportViewerDlg(ProgramSettings& options, QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::ReportViewerDlg>()), options_(options)
{
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // Each action runs through Guarded except Cancel, which only sets a flag.
    connect(ui_->ActionPrintReport, &QAction::triggered, this, Guarded(this, [this] { ActionPrintReportExecute(); }));
    connect(ui_->ActionFont, &QAction::triggered, this, Guarded(this, [this] { ActionFontExecute(); }));
    connect(ui_->ActionCopy, &QAction::triggered, this, Guarded(this, [this] { ActionCopyExecute(); }));
    connect(ui_->ActionSaveReport, &QAction::triggered, this, Guarded(this, [this] { ActionSaveReportExecute(); }));
    connect(ui_->ActionCancel, &QAction::triggered, this, &TReportViewerDlg::ActionCancelExecute);
    connect(ui_->ActionEdit, &QAction::triggered, this, Guarded(this, [this] { ActionEditExecute(); }));
    connect(ui_->ActionPedigree, &QAction::triggered, this, Guarded(this, [this] { ActionPedigreeExecute(); }));
    // The buttons trigger the actions instead of calling the methods, so a button and a menu entry
    // for the same action take one path.
    connect(ui_->PrintBtn, &QPushButton::clicked, ui_->ActionPrintReport, &QAction::trigger);
    connect(ui_->FontBtn, &QPushButton::clicked, ui_->ActionFont, &QAction::trigger);
    connect(ui_->ClipBtn, &QPushButton::clicked, ui_->ActionCopy, &QAction::trigger);
    connect(ui_->SaveBtn, &QPushButton::clicked, ui_->ActionSaveReport, &QAction::trigger);
    connect(ui_->CancelPrintBtn, &QPushButton::clicked, ui_->ActionCancel, &QAction::trigger);
    ConnectHelpButton(ui_->HelpBtn);
    SetPrinting(false);

    popupMenu1_ = new QMenu(this);
    popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
    popupMenu1_->addActions({ui_->ActionEdit, ui_->ActionPedigree, ui_->ActionCopy});
    // Nothing is selected yet; OutputFileViewerMouseUp enables the jumps once a selection names an
    // animal.
    ui_->ActionEdit->setEnabled(false);
    ui_->ActionPedigree->setEnabled(false);
    // The text field's own menu gives way to PopupMenu1.
    ui_->OutputFileViewer->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui_->OutputFileViewer, &QWidget::customContextMenuRequested, this,
            Guarded(this, [this](QPoint at) { OutputFileViewerContextMenu(at); }));
    // The text field is a scroll area, whose mouse events go to its viewport, so the filter has to
    // be installed there and not on the field itself.
    ui_->OutputFileViewer->viewport()->installEventFilter(this);
}

TReportViewerDlg::~TReportViewerDlg() = default;

QPlainTextEdit* TReportViewerDlg::Viewer() const
{
    return ui_->OutputFileViewer;
}

QWidget* TReportViewerDlg::CancelPrintButton() const
{
    return ui_->CancelPrintBtn;
}

bool TReportViewerDlg::LoadReport(const QString& fileName, const QString& caption)
{
    // Reading comes before any change to the dialog, so a read that throws, or a missing or empty
    // file, leaves the title and lines as they were.
    const ReportFile report = ReadReportFile(fileName);
    if (report.status == ReportFileStatus::Missing) {
        ShowMessage(this, {.kind = MessageKind::Information,
                           .text = QStringLiteral("File:  ") + fileName + QStringLiteral("  not found.")});
        return false;
    }
    if (report.status == ReportFileStatus::Empty)
        return false;
    // The title is more than decoration: PrintReport uses it as the page caption and
    // ActionSaveReportExecute as the heading of the saved text.
    setWindowTitle(caption);
    lines_ = report.lines;
    ApplyFormDefaults(this);
    ui_->OutputFileViewer->setFont(options_.Font(kReportScreenFont));
    ui_->OutputFileViewer->setPlainText(lines_.join('\n'));
    SetPrinting(false);
    ui_->CloseBtn->setFocus();
    return true;
}

void TReportViewerDlg::ViewReport(const QString& fileName, const QString& caption)
{
    if (!LoadReport(fileName, caption))
        return;
    setWindowState(windowState() | Qt::WindowMaximized);
    // Blocks until the window is closed, so a caller may delete the file once this returns.
    exec();
}

void TReportViewerDlg::SetPrinting(bool printing)
{
    printing_ = printing;
    ui_->Progress_Monitor->setValue(0);
    ui_->Progress_Monitor->setVisible(printing);
    ui_->CancelPrintBtn->setVisible(printing);
    // These buttons are locked because events keep running while a report prints. Copying is not
    // in the list and stays available.
    for (QWidget* button : {ui_->PrintBtn, ui_->FontBtn, ui_->SaveBtn, ui_->CloseBtn})
        button->setEnabled(!printing);
}

void TReportViewerDlg::ActionPrintReportExecute()
{
    // The action itself is not disabled while printing, so a second trigger arriving through the
    // event pump is turned away here.
    if (printing_ || lines_.isEmpty() || ProgramPrinter().printerState() == QPrinter::Active)
        return;
    PrinterPageSink sink(options_.Font(kReportPrinterFont));
    // This count only gives the dialog its page limits; the layout used for printing is measured
    // again below.
    const int pageCount = ReportPageCount(static_cast<int>(lines_.size()), sink.LinesPerPage());
    QPrinter& printer = ProgramPrinter();
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(1, pageCount);
    // The second question is asked only when the first was accepted; a refusal of either prints
    // nothing.
    if (!AskPrintSettings(this, printer, {.firstPage = 1, .lastPage = pageCount}) || !AskMissingPrintFile(this))
        return;
    // The lines per page are asked for again, because the dialog may have changed the paper or the
    // printer since the first count.
    PrintReport(sink, sink.LinesPerPage());
}

PrintOutcome TReportViewerDlg::PrintReport(ReportPageSink& sink, int linesPerPage)
{
    ReportPrintRequest request;
    request.caption = windowTitle();
    request.date = ReportDateText();
    request.linesPerPage = linesPerPage;
    QPrinter& printer = ProgramPrinter();
    // For other print ranges fromPage stays 0, which ReportPages takes as the whole report.
    if (printer.printRange() == QPrinter::PageRange) {
        request.fromPage = printer.fromPage();
        request.toPage = printer.toPage();
    }
    request.copies = SplitCopies(printer.copyCount(), printer.collateCopies(), printer.supportsMultipleCopies(),
                                 printer.outputFormat() == QPrinter::PdfFormat);
    // The printer keeps only its own share of the copies. Three collated copies on paper become
    // three jobs with a copy count of 1; leaving the count at 3 would ask for nine.
    printer.setCopyCount(request.copies.printerCopies);

    // Cleared before each run, otherwise a Cancel from an earlier print would stop this one after
    // its first line.
    cancelPrint_ = false;
    SetPrinting(true);
    EventPump pump;
    const auto progress = [&](int percent) {
        ui_->Progress_Monitor->setValue(percent);
        // The flag is read after the pump, so a Cancel handled in this call takes effect at once.
        pump.Pump();
        return !cancelPrint_;
    };
    // The destructor brings the controls back on each way out: printed, cancelled or thrown.
    struct Restore {
        TReportViewerDlg* viewer;
        ~Restore() { viewer->SetPrinting(false); }
    } restore{this};
    return PrintReportPages(lines_, request, sink, progress);
}

void TReportViewerDlg::ActionSaveReportExecute()
{
    if (lines_.isEmpty())
        return;
    const std::optional<QString> fileName = AskFileName(this, {.mode = FileRequest::Mode::Save,
                                                               .caption = QStringLiteral("Save Report"),
                                                               .folder = options_.Text("Options", "Report Directory"),
                                                               .filter = QStringLiteral("Text Files (*.TXT)"),
                                                               .defaultSuffix = QStringLiteral("TXT")});
    // No file name means the dialog was cancelled. The whole report is saved, whatever is selected
    // in the text field.
    if (fileName)
        SaveReportText(*fileName, windowTitle(), lines_);
}

void TReportViewerDlg::ActionFontExecute()
{
    const std::optional<QFont> font =
        AskFont(this, {.caption = QStringLiteral("Select Font"), .font = options_.Font(kReportPrinterFont)});
    // Changes the printer font alone; the text on screen keeps its own. The next print picks it
    // up, since each print builds a new sink from the options.
    if (font)
        options_.SetFont(kReportPrinterFont, *font);
}

void TReportViewerDlg::ActionCopyExecute()
{
    // With nothing selected the whole report is copied, and it stays selected afterwards.
    if (!ui_->OutputFileViewer->textCursor().hasSelection())
        ui_->OutputFileViewer->selectAll();
    ui_->OutputFileViewer->copy();
}

void TReportViewerDlg::OutputFileViewerMouseUp()
{
    const QTextCursor cursor = ui_->OutputFileViewer->textCursor();
    // Going through the document fragment gives ordinary line breaks, where the cursor's
    // selectedText() would return paragraph separators. Without a selection the stored text is
    // emptied, which also disables both jumps.
    selection_ = cursor.hasSelection() ? cursor.selection().toPlainText().left(kMaxSelection) : QString();
    const ReportJumps& jumps = InstalledReportJumps();
    const bool animal = NamesAnAnimal(selection_);
    // A data set open read-only takes no edits, as the main window hides them.
    ui_->ActionEdit->setVisible(!ReadOnlyDataSet);
    ui_->ActionEdit->setEnabled(animal && jumps.editAnimal && !ReadOnlyDataSet);
    ui_->ActionPedigree->setEnabled(animal && jumps.showPedigree);
}

// The selection may also have been made with the keyboard: it is taken again.
void TReportViewerDlg::OutputFileViewerContextMenu(QPoint at)
{
    OutputFileViewerMouseUp();
    // The position is in viewport coordinates, so the viewport must map it. popup() returns at
    // once; a chosen entry arrives later as a triggered action.
    if (!selection_.isEmpty())
        popupMenu1_->popup(ui_->OutputFileViewer->viewport()->mapToGlobal(at));
}

void TReportViewerDlg::ActionEditExecute()
{
    const AnimalJump& jump = InstalledReportJumps().editAnimal;
    // Checked again at the call, because calling an empty std::function throws. The text goes over
    // as selected, titles included.
    if (jump && !selection_.isEmpty())
        jump(this, selection_);
}

void TReportViewerDlg::ActionPedigreeExecute()
{
    const AnimalJump& jump = InstalledReportJumps().showPedigree;
    if (jump && !selection_.isEmpty())
        jump(this, selection_);
}

bool TReportViewerDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_->OutputFileViewer->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // Guarded because an exception must not escape into Qt's event delivery. The event is then
        // passed on, so the text field still handles the release itself.
        RunGuarded(this, [this] { OutputFileViewerMouseUp(); });
    }
    return QDialog::eventFilter(watched, event);
}

void TReportViewerDlg::wheelEvent(QWheelEvent* event)
{
    QScrollBar* lines = ui_->OutputFileViewer->verticalScrollBar();
    // Receives wheel turns that no child widget consumed. A notch towards the user gives -120, so
    // the value rises by 3 lines; the scroll bar itself keeps the value within its range.
    lines->setValue(lines->value() - event->angleDelta().y() / kWheelDeltaPerLine);
    event->accept();
}
