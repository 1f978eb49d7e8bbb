/*
 * Draws an animal's pedigree into an off-screen picture and lets the user hover over it, move to
 * relatives, edit, print and copy. DisplayPedigree is the centre: it rebuilds picture_ and chart_
 * from subject_, and the actions that change the subject or open another dialog end by calling it.
 * Painting the widget only copies picture_, while the mouse handlers search the name rectangles of
 * chart_ and redraw names in place. The record and printer dialog live only while ShowPedigreeFor
 * runs, and busy_ keeps one action from starting inside another.
 */
#include "app/reports/pedigree_display_dlg.h"

#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "app/common/message_boxes.h"
#include "app/common/restore_objects.h"
#include "app/help/help_window.h"
#include "app/options/program_options_dlg.h"
#include "app/record_editor/browse_offspring_names_dlg.h"
#include "app/record_editor/enter_animal_data_dlg.h"
#include "app/reports/get_name_for_report_dlg.h"
#include "app/reports/pedigree_print_action.h"
#include "app/reports/pedigree_printer_dlg.h"
#include "app/reports/pedigree_to_html_dlg.h"
#include "app/reports/screen_notes.h"
#include "app/settings/customization_code.h"
#include "app/settings/program_settings.h"
#include "model/breed_file.h"
#include "model/common_routines.h"
#include "model/customization_flags.h"
#include "model/dog.h"
#include "model/title_stripping.h"
#include "reports/animal_hint_text.h"
#include "reports/pedigree_text_tree.h"
#include "reports/qt_text.h"
#include "reports/report_subject.h"
#include "ui_pedigree_display_dlg.h"

#include <QClipboard>
#include <QFontInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

constexpr int kTooManyNotationsHelp = 1155;
constexpr int kCopyMenuHelp = 3006;
constexpr int kChartMargin = 5;
constexpr int32_t kHighlightColor = 0xFF0000; // blue, as a colour reference
const QColor kHintColor(0xFF, 0xFB, 0xF0);    // cream: 0xF0FBFF as a colour reference
constexpr int kFewestGenerations = 3;
constexpr int kMostGenerations = 7;
constexpr int kFewestTextGenerations = 3;
constexpr int kMostTextGenerations = 10;

int MadeOdd(int value)
{
    // Sets the lowest bit: 30 becomes 31, 31 stays, and 0 becomes 1, so a scroll step is never
    // zero.
    return value | 1;
}

AnimalNameResults RecordedSubject(const TDog& animal)
{
    // Only the name and identifier are filled in; the parents of a recorded animal can be read
    // from the data set.
    return {animal.GetName(), animal.GetPermID()};
}

} // namespace

// Set while a chart is drawn, printed, saved or copied as text; the actions
// that would start another such piece do nothing meanwhile.
class TPedigreeDisplayDlg::BusyFlag {
public:
    // The earlier value is remembered and put back, so a flag raised inside the life of another
    // does not end the outer one.
    explicit BusyFlag(TPedigreeDisplayDlg& window) : window_(window), was_(window.busy_) { window.busy_ = true; }
    ~BusyFlag() { window_.busy_ = was_; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    TPedigreeDisplayDlg& window_;
    bool was_;
};

TPedigreeDisplayDlg::TPedigreeDisplayDlg(TProgramOptionsDlg& options, QWidget* owner, PictureAllocator allocate)
    : FormDialog(owner), ui_(std::make_unique<Ui::PedigreeDisplayDlg>()), options_(options),
      picture_(std::move(allocate))
{
    ui_->setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    ConnectHelpButton(ui_->HelpBtn);
    ui_->DisplayImage->installEventFilter(this);
    ui_->PictureArea->installEventFilter(this);
    ui_->FontSizePanel->installEventFilter(this);
    // LayOutPicture gives the widget the picture's size, so each paint covers it completely and Qt
    // need not erase it beforehand.
    ui_->DisplayImage->setAttribute(Qt::WA_OpaquePaintEvent);
    connect(ui_->OffspringBtn, &QPushButton::clicked, this, Guard([this] { OffspringClick(); }));
    connect(ui_->PrintBtn, &QPushButton::clicked, this, Guard([this] { PrintClick(); }));
    connect(ui_->HtmlBtn, &QPushButton::clicked, this, Guard([this] { HtmlClick(); }));
    connect(ui_->ClipBtn, &QPushButton::clicked, this, Guard([this] { CopyClick(); }));
    connect(ui_->HistoryBtn, &QPushButton::clicked, this, Guard([this] { HistoryClick(); }));
    connect(ui_->HistoryOkBtn, &QPushButton::clicked, this, Guard([this] { HistoryOkClick(); }));
    connect(ui_->LastDisplayed, &QListWidget::itemDoubleClicked, this, Guard([this] { HistoryOkClick(); }));
    connect(ui_->DisplayAnnotated, &QCheckBox::toggled, this, Guard([this] { DisplayPedigree(); }));
    connect(ui_->VertScrollBar, &QScrollBar::valueChanged, this, Guard([this] { LayOutPicture(); }));
    connect(ui_->CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
    BuildCopyMenu();
}

TPedigreeDisplayDlg::~TPedigreeDisplayDlg()
{
    // The tooltip palette belongs to the whole application and must not stay changed after this
    // window.
    RestoreHints();
}

void TPedigreeDisplayDlg::BuildCopyMenu()
{
    copyMenu_ = new QMenu(this);
    copyMenu_->setObjectName(QStringLiteral("CopyPopupMenu"));
    copyMenu_->setToolTipsVisible(true);
    SetHelpContext(copyMenu_, kCopyMenuHelp);
    QAction* graphic = copyMenu_->addAction(QStringLiteral("Graphic"));
    graphic->setToolTip(QStringLiteral("Copy Pedigree as Picture to Clipboard"));
    connect(graphic, &QAction::triggered, this, Guard([this] { CopyGraphic(); }));
    // One number carries both choices: 4 stands for four generations and -4 for the same with "
    // (left)". CopyText takes it apart again. The loops add 16 text entries.
    for (const int sign : {1, -1}) {
        for (int generations = kFewestTextGenerations; generations <= kMostTextGenerations; ++generations) {
            QString caption = QStringLiteral("%1 Generation Text").arg(generations);
            if (sign < 0)
                caption += QStringLiteral(" (left)");
            QAction* text = copyMenu_->addAction(caption);
            if (sign > 0 && generations == kFewestTextGenerations)
                text->setToolTip(QStringLiteral("Copy Pedigree as Text to Clipboard"));
            const int tag = sign * generations;
            connect(text, &QAction::triggered, this, Guard([this, tag] { CopyText(tag); }));
        }
    }
}

void TPedigreeDisplayDlg::ShowPedigree()
{
    names_ = std::make_unique<TGetNameForReportDlg>(options_.Settings(), this);
    while (names_->GetReportAnimal(QStringLiteral("Pedigree"))) {
        // A copy, because the name dialog overwrites its results at the next showing.
        const AnimalNameResults subject = names_->Results();
        // Guarded for each subject, so a failure in one pedigree leads back to the name dialog
        // instead of ending the loop.
        RunGuarded(this, [&] { ShowPedigreeFor(subject); });
    }
    names_.reset();
    // The history spans all the subjects of one loop and is dropped with it.
    history_.Clear();
    ui_->LastDisplayed->clear();
}

void TPedigreeDisplayDlg::ShowPedigreeOfName(const QString& name)
{
    std::string plain;
    StripTitlesPlain(ToCp1252(name.left(200)), plain);
    AnimalNameResults subject{plain};
    TDog animal(*CurrentBreedFile);
    // When the name is not found, the subject keeps the name alone and its default identifier.
    if (animal.RecallData(std::string_view(plain)))
        subject.AnimalPermID = animal.GetPermID();
    // Bars moving to other animals while a single name is shown. The flag is needed besides the
    // disabled buttons because a double click on the picture has no button to disable.
    navigation_ = false;
    ui_->OffspringBtn->setEnabled(false);
    ui_->HistoryBtn->setEnabled(false);
    ShowPedigreeFor(subject);
    navigation_ = true;
    ui_->OffspringBtn->setEnabled(true);
    ui_->HistoryBtn->setEnabled(true);
    history_.Clear();
    ui_->LastDisplayed->clear();
}

void TPedigreeDisplayDlg::ShowPedigreeFor(const AnimalNameResults& subject)
{
    subject_ = subject;
    // Must exist before exec(), because DisplayPedigree does nothing without it.
    subjectRecord_ = std::make_unique<TDog>(*CurrentBreedFile);
    printer_ = std::make_unique<TPedigreePrinterDlg>(options_.Settings(), *CurrentBreedFile, this);
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
    printer_.reset();
    // A resize timer or a toggle that comes later finds no record and draws nothing.
    subjectRecord_.reset();
}

void TPedigreeDisplayDlg::FormActivate()
{
    ApplyFormDefaults(this);
    // Taken after the form defaults are applied, so both faces follow the font in force for this
    // showing.
    faces_ = ChartFaces{font(), font()};
    ui_->SelectPanel->hide();
    ui_->FontSizePanel->hide();
    DisplayPedigree();
}

void TPedigreeDisplayDlg::done(int result)
{
    RestoreHints();
    FormDialog::done(result);
}

bool TPedigreeDisplayDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_->PictureArea && event->type() == QEvent::Resize) {
        // The picture follows the window's size once the resizing settles.
        QTimer::singleShot(0, this, Guard([this] {
                               // The sizes are compared when the timer fires. Several resize
                               // events leave several timers, but once the first has redrawn the
                               // picture, the others find the size equal and do nothing.
                               // clientHeight_ is used instead of the picture's height, which
                               // notes may have increased.
                               const QSize drawn(picture_.Width(), clientHeight_);
                               if (isVisible() && subjectRecord_ && !busy_ && ui_->PictureArea->size() != drawn)
                                   DisplayPedigree();
                           }));
        return false;
    }
    if (watched == ui_->FontSizePanel && event->type() == QEvent::MouseButtonPress) {
        ui_->FontSizePanel->hide();
        return true;
    }
    if (watched != ui_->DisplayImage)
        return FormDialog::eventFilter(watched, event);
    // Stays true for the events listed below, even when their handler throws; the others are left
    // to the widget.
    bool handled = true;
    RunGuarded(this, [&] {
        switch (event->type()) {
        case QEvent::Paint: {
            QPainter painter(ui_->DisplayImage);
            painter.drawImage(0, 0, picture_.Image(), 0, 0, picture_.Width(), picture_.Height());
            break;
        }
        case QEvent::MouseMove:
            MouseMoved(static_cast<QMouseEvent*>(event)->position().toPoint());
            break;
        case QEvent::Leave:
            // This point lies outside the chart, so leaving the widget ends the hovering like a
            // move to an empty spot.
            MouseMoved(QPoint(-1, -1));
            break;
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                PictureDoubleClick();
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
                PictureRightClick();
            break;
        case QEvent::Wheel:
            if (ui_->VertScrollBar->isVisible()) {
                QScrollBar& bar = *ui_->VertScrollBar;
                // An ordinary wheel notch reports 120, so it scrolls 12 pixels; turning the wheel
                // away is positive and moves up.
                bar.setValue(bar.value() - static_cast<QWheelEvent*>(event)->angleDelta().y() / 10);
            }
            break;
        default:
            handled = false;
        }
    });
    return handled;
}

void TPedigreeDisplayDlg::DisplayPedigree()
{
    // The check box and the scroll bar can send signals while no pedigree is shown.
    if (!subjectRecord_)
        return;
    const BusyFlag busy(*this);
    const TmtCursorRestore cursor;
    QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    RestoreHints();
    // The chart the hovering referred to is about to be replaced. With 0 here, the next mouse move
    // brings the hint and highlight back even over the same animal.
    hoverPermID_ = 0;

    const bool annotated = ui_->DisplayAnnotated->isChecked();
    ui_->VertScrollBar->setVisible(annotated);
    if (!annotated)
        ui_->VertScrollBar->setValue(0);
    // Showing or hiding the scroll bar changes the width of PictureArea only once the layout has
    // run, and that width is read next.
    layout()->activate();
    // At least 11 pixels, so that 1 remains for the chart between two margins of 5.
    const int width = std::max(ui_->PictureArea->width(), 2 * kChartMargin + 1);
    clientHeight_ = std::max(ui_->PictureArea->height(), 2 * kChartMargin + 1);
    picture_.Reset(QSize(width, clientHeight_));

    const ProgramSettings& settings = options_.Settings();
    PedigreeChartSettings chartSettings;
    chartSettings.canvas = ChartCanvas::Screen;
    chartSettings.generations =
        std::clamp(settings.Int("Options", "Display Generations"), kFewestGenerations, kMostGenerations);
    chartSettings.annotated = annotated;
    chartSettings.titleColors = TitleColorsOf(settings.Int("Options", "Display Pedigree Colors"));
    // The resolution is the picture's own, and the measurer below works on the same image, so the
    // layout agrees with what is painted.
    chartSettings.fontDpi = picture_.Image().logicalDpiY();
    SetFontSize(chartSettings.font, QFontInfo(faces_.body).pointSize(), chartSettings.fontDpi);
    QtTextMeasurer measurer(faces_, &picture_.Image());
    chart_ = DrawPedigreeBody(*CurrentBreedFile, subject_, chartSettings,
                              {kChartMargin, kChartMargin, width - 2 * kChartMargin, clientHeight_ - 2 * kChartMargin},
                              measurer);
    {
        // The block ends this painter before the notes are written, because growing the picture
        // replaces its image, which must not happen under an active painter.
        QPainter painter(&picture_.Image());
        PaintChartDrawing(painter, chart_.drawing, faces_);
    }
    setWindowTitle(FromCp1252(chart_.caption));
    if (annotated && !chart_.annotations.empty())
        WriteNotes(kChartMargin);
    else
        SetScrollRange(0);

    // Loaded before the next line, which takes the name for the history from the record.
    RecallReportSubject(*subjectRecord_, subject_);
    history_.Shown(subjectRecord_->GetName(), subject_);
    ListHistory();

    // The notes may have made the picture taller, so the widget is sized again.
    LayOutPicture();
    ui_->DisplayImage->update();
    ReportChartErrors(this, chart_);
}

void TPedigreeDisplayDlg::WriteNotes(int left)
{
    const ScreenNotes notes = WriteScreenNotes(picture_, *CurrentBreedFile, chart_, faces_, left, clientHeight_);
    if (!notes.complete) {
        ShowMessage(this, {.kind = MessageKind::Error,
                           .text = QStringLiteral("Too many notations to display"),
                           .buttons = QDialogButtonBox::Ok | QDialogButtonBox::Help,
                           .helpContext = kTooManyNotationsHelp});
    }
    // Set even after the message above, so that the notes that did fit can be scrolled to.
    SetScrollRange(notes.bottom);
}

void TPedigreeDisplayDlg::SetScrollRange(int bottom)
{
    QScrollBar& bar = *ui_->VertScrollBar;
    // Only the part that does not fit is scrolled: notes ending at 1500 beside a bar 600 high give
    // a range of 900, a single step of 31 and a page step of 301. When everything fits, the range
    // is 0.
    const int range = std::max(0, bottom - bar.height());
    bar.setRange(0, range);
    bar.setSingleStep(MadeOdd(range / 30));
    bar.setPageStep(MadeOdd(range / 3));
}

void TPedigreeDisplayDlg::LayOutPicture()
{
    // Scrolling moves the whole widget inside its parent: a bar value of 100 puts its top at -100.
    // Mouse positions in the widget therefore stay picture coordinates.
    const int top = ui_->VertScrollBar->isVisible() ? -ui_->VertScrollBar->value() : 0;
    ui_->DisplayImage->setGeometry(0, top, picture_.Width(), picture_.Height());
}

// A redraw while the history is open (the window resized) keeps the row chosen.
void TPedigreeDisplayDlg::ListHistory()
{
    QListWidget& list = *ui_->LastDisplayed;
    // Read before clear(), which also drops the current row.
    const int chosen = list.currentRow();
    list.clear();
    for (const PedigreeHistoryEntry& entry : history_.Entries())
        list.addItem(FromCp1252(entry.name));
    if (chosen >= 0 && chosen < list.count())
        list.setCurrentRow(chosen);
}

// ---- hovering

int32_t TPedigreeDisplayDlg::HitTest(QPoint point) const
{
    for (const NameRectangle& name : chart_.nameRectangles) {
        // The left and top edges belong to the name, the right and bottom ones do not, matching
        // the area RedrawName erases. The first rectangle that fits wins.
        if (name.x1 <= point.x() && point.x() < name.x2 && name.y1 <= point.y() && point.y() < name.y2)
            return name.permID;
    }
    return 0;
}

void TPedigreeDisplayDlg::MouseMoved(QPoint point)
{
    const int32_t permID = HitTest(point);
    // Moving within one name, or straight to another rectangle of the same animal, needs no redraw
    // and leaves the hint alone.
    if (permID == hoverPermID_)
        return;
    hoverPermID_ = permID;
    if (permID < 1) {
        RestoreHints();
    } else {
        ShowHint(permID, point);
    }
    // Called with 0 as well, which takes the highlight off the animal just left.
    HighlightAnimal(permID);
}

void TPedigreeDisplayDlg::ShowHint(int32_t permID, QPoint point)
{
    TDog animal(*CurrentBreedFile);
    if (!animal.RecallData(permID))
        return;
    const ProgramSettings& settings = options_.Settings();
    const std::string hint = AnimalHintText(animal, settings.Int("Options", "COI Generations"),
                                            !FlagsContain(kCustomNoDogBitchWording, settings.CustomizationCode()));
    // Saved only once, because the pointer can go from one animal straight to the next without
    // RestoreHints in between; a second save would keep the cream palette as the original.
    if (!hintsChanged_) {
        savedHintPalette_ = QToolTip::palette();
        hintsChanged_ = true;
    }
    QPalette cream = savedHintPalette_;
    cream.setColor(QPalette::ToolTipBase, kHintColor);
    QToolTip::setPalette(cream);
    // The hint stays until the pointer leaves the animal's names.
    QToolTip::showText(ui_->DisplayImage->mapToGlobal(point), Qt::convertFromPlainText(FromCp1252(hint)),
                       ui_->DisplayImage, QRect(), std::numeric_limits<int>::max());
}

void TPedigreeDisplayDlg::RestoreHints()
{
    QToolTip::hideText();
    if (!hintsChanged_)
        return;
    QToolTip::setPalette(savedHintPalette_);
    hintsChanged_ = false;
}

void TPedigreeDisplayDlg::HighlightAnimal(int32_t permID)
{
    // Redrawing all the names removes the old highlight in the same pass and marks an ancestor
    // everywhere it appears in the pedigree.
    for (NameRectangle& name : chart_.nameRectangles) {
        if (!name.text.empty())
            RedrawName(name, permID > 0 && name.permID == permID);
    }
    ui_->DisplayImage->update();
}

void TPedigreeDisplayDlg::RedrawName(NameRectangle& name, bool highlighted)
{
    QPainter painter(&picture_.Image());
    // Erases the name as it was last drawn, using the old x2; this has to come before x2 is
    // changed below.
    painter.fillRect(QRect(QPoint(name.x1, name.y1), QPoint(name.x2 - 1, name.y2 - 1)), Qt::white);
    ChartFont font = chart_.font;
    font.bold = highlighted;
    ChartDrawing text;
    text.Add(ChartText{name.x1, name.y1, name.text, font, highlighted ? kHighlightColor : name.color});
    PaintChartDrawing(painter, text, faces_);
    // Bold text usually has another width, so the rectangle follows the text: with x1 at 10 and a
    // bold width of 88, x2 becomes 98 and the next erasing reaches column 97. HitTest uses the new
    // edge too.
    name.x2 = name.x1 + QtTextMeasurer(faces_, &picture_.Image()).TextWidth(name.text, font);
}

// ---- navigation

void TPedigreeDisplayDlg::NewSubject(int32_t permID)
{
    TDog animal(*CurrentBreedFile);
    // An identifier that cannot be recalled leaves the pedigree on the screen unchanged.
    if (!animal.RecallData(permID))
        return;
    subject_ = RecordedSubject(animal);
    ui_->FontSizePanel->hide();
    DisplayPedigree();
}

void TPedigreeDisplayDlg::PictureDoubleClick()
{
    if (navigation_ && hoverPermID_ > 0)
        NewSubject(hoverPermID_);
}

void TPedigreeDisplayDlg::PictureRightClick()
{
    // A data set open read-only takes no edits, as the main window hides them.
    if (hoverPermID_ < 1 || ReadOnlyDataSet)
        return;
    // Held in a local because any redraw sets hoverPermID_ back to 0.
    const int32_t permID = hoverPermID_;
    RestoreHints();
    {
        // The block destroys the editor before the pedigree is drawn again from the possibly
        // edited data.
        TEnterAnimalDataDlg editor(options_, this);
        editor.EditAnimalByID(permID);
    }
    DisplayPedigree();
}

void TPedigreeDisplayDlg::OffspringClick()
{
    if (busy_ || !navigation_)
        return;
    RestoreHints();
    TBrowseOffspringNamesDlg offspring(options_.Settings(), this);
    const int32_t chosen = offspring.SelectOffspring(subject_.AnimalPermID);
    // The browser hands back the subject itself when it was cancelled.
    if (chosen > 0 && chosen != subject_.AnimalPermID)
        NewSubject(chosen);
    else
        DisplayPedigree();
}

void TPedigreeDisplayDlg::HistoryClick()
{
    if (busy_ || !navigation_)
        return;
    // Row 0 is only a starting point: HistoryOkClick does nothing for it but close the panel.
    ui_->LastDisplayed->setCurrentRow(0);
    ui_->SelectPanel->show();
    ui_->LastDisplayed->setFocus();
}

void TPedigreeDisplayDlg::HistoryOkClick()
{
    ui_->SelectPanel->hide();
    const int row = ui_->LastDisplayed->currentRow();
    // Covers both the first row and -1, which the list gives when no row is current.
    if (row < 1)
        return;
    // The row serves as the index because ListHistory adds the entries in their own order.
    const std::optional<PedigreeHistoryEntry> entry = history_.Take(static_cast<size_t>(row));
    if (!entry)
        return;
    TDog animal(*CurrentBreedFile);
    // An animal not in the data set comes back with the parents it was shown with.
    subject_ = animal.RecallData(std::string_view(entry->name)) ? RecordedSubject(animal) : entry->shown;
    DisplayPedigree();
}

// ---- print, web page and copies

void TPedigreeDisplayDlg::PrintClick()
{
    if (busy_)
        return;
    RestoreHints();
    PrintActionResult printed;
    {
        // Holds off the redraw after a resize while printing. The flag ends with the block, before
        // DisplayPedigree raises its own.
        const BusyFlag busy(*this);
        printed = RunPrintAction(*printer_, *CurrentBreedFile, subject_, options_.Settings(), this);
    }
    // The panel with the sizes stays up until it is clicked or another animal is opened.
    if (printed.showSizes) {
        ui_->HeadingSize->setText(QString::number(printed.sizes.heading));
        ui_->BodySize->setText(QString::number(printed.sizes.body));
        ui_->FontSizePanel->show();
    }
    DisplayPedigree();
}

void TPedigreeDisplayDlg::HtmlClick()
{
    if (busy_)
        return;
    RestoreHints();
    // The web page dialog is handed the record and not subject_, so the record is first brought
    // into line with it.
    RecallReportSubject(*subjectRecord_, subject_);
    {
        TPedigreeToHTMLDlg html(options_.Settings(), this);
        html.SavePedigreeAsHTML(subjectRecord_.get());
    }
    DisplayPedigree();
}

void TPedigreeDisplayDlg::CopyClick()
{
    if (busy_)
        return;
    // popup() returns at once, so the menu's actions test busy_ again when they are chosen.
    copyMenu_->popup(ui_->ClipBtn->mapToGlobal(QPoint(0, ui_->ClipBtn->height() / 2)));
}

void TPedigreeDisplayDlg::CopyGraphic()
{
    if (busy_)
        return;
    // Shown() leaves out spare rows below the visible height and makes a copy, so later drawing
    // does not alter the clipboard.
    QGuiApplication::clipboard()->setImage(picture_.Shown());
}

void TPedigreeDisplayDlg::CopyText(int tag)
{
    if (busy_)
        return;
    const BusyFlag busy(*this);
    const TmtCursorRestore cursor;
    QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    // The tag's size is the number of generations and its sign the variant: -6 asks for six
    // generations with the last argument true.
    const std::string text = PedigreeTextTree(*CurrentBreedFile, subject_, std::abs(tag), tag < 0);
    QGuiApplication::clipboard()->setText(FromCp1252(text));
}
