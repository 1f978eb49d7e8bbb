/*
 * Runs a list dialog over a sequence that is not loaded whole: a sliding window holds one page of
 * entries and the list widget is refilled from it after a move. A derived dialog must call Bind
 * once its controls exist, and then Browse, which fills the first page and runs the dialog until
 * it closes. The page buttons, the page keys and the wheel move the window and then redraw with
 * ShowPage. A row selected in the list is reported back to the window, which keeps the two in
 * step.
 */
#include "app/record_editor/browse_list_dialog.h"

#include "app/common/form_clicks.h"
#include "app/common/form_defaults.h"
#include "reports/qt_text.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace {

// One notch of a standard mouse wheel.
constexpr int kWheelNotch = 120;

} // namespace

BrowseListDialog::BrowseListDialog(ProgramSettings& options, QWidget* owner) : FormDialog(owner), options_(options) {}

BrowseListDialog::~BrowseListDialog()
{
    // Bind put the filter on the application, which outlives the dialog. No event may reach
    // eventFilter once the members it uses are gone.
    qApp->removeEventFilter(this);
}

void BrowseListDialog::Bind(const Controls& controls)
{
    controls_ = controls;
    QListWidget* list = controls_.list;
    list->setUniformItemSizes(true);
    // The window does not exist before the first Browse, so earlier row changes are ignored.
    connect(list, &QListWidget::currentRowChanged, this, Guard([this](int row) {
                if (window_)
                    window_->Select(row);
            }));
    connect(list, &QListWidget::itemDoubleClicked, this, Guard([this] { controls_.ok->click(); }));
    connect(controls_.pageUp, &QPushButton::clicked, this, Guard([this] { PageUpBtnClick(); }));
    connect(controls_.pageDown, &QPushButton::clicked, this, Guard([this] { PageDnBtnClick(); }));
    connect(controls_.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(controls_.cancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectHelpButton(controls_.help);
    // Wheel events over the list arrive at its viewport, not at the list itself.
    list->viewport()->installEventFilter(this);
    // The form sees every key before the control that has the focus.
    qApp->installEventFilter(this);
    ApplyFormDefaults(this);
    setFixedSize(size().expandedTo(minimumSizeHint()));
}

BrowseListDialog::BrowseResult BrowseListDialog::Browse(BrowseSequence& sequence, const BrowseEntry& start)
{
    // Kept after the dialog closes, because callers read SelectedItem afterwards; the next call
    // replaces it.
    window_.emplace(sequence, PageSize());
    if (window_->Count() == 0)
        return BrowseResult::Empty;
    controls_.pageUp->setVisible(window_->Pages());
    controls_.pageDown->setVisible(window_->Pages());
    window_->FillFirstPage(start);
    ShowPage();
    controls_.list->setFocus();
    return exec() == QDialog::Accepted && SelectedItem() != nullptr ? BrowseResult::Chosen : BrowseResult::Cancelled;
}

QListWidgetItem* BrowseListDialog::SelectedItem() const
{
    return window_ && window_->SelectedEntry() != nullptr ? controls_.list->item(window_->Selected()) : nullptr;
}

void BrowseListDialog::FormActivate()
{
    ApplyEnterKeyOption(options_, controls_.ok);
}

int BrowseListDialog::PageSize()
{
    // The form has not been shown yet: lay it out at its size now.
    if (layout() != nullptr) {
        layout()->invalidate();
        layout()->activate();
    }
    // At least 1, so the division below cannot be by zero. A part line is dropped: 205 pixels at
    // 20 a line give 10 lines.
    const int lineHeight = std::max(controls_.list->fontMetrics().height(), 1);
    return controls_.list->contentsRect().height() / lineHeight;
}

void BrowseListDialog::ShowPage()
{
    QListWidget* list = controls_.list;
    // Clearing and refilling change the current row. Unblocked, those signals would reach
    // window_->Select and overwrite the selection that is restored at the end.
    const QSignalBlocker quiet(list);
    const int lineHeight = list->fontMetrics().height();
    list->clear();
    for (const BrowseEntry& entry : window_->Lines()) {
        auto* item = new QListWidgetItem(FromCp1252(entry.name), list);
        item->setData(Qt::UserRole, entry.identifier);
        // Rows get the same font height that PageSize divides by, so one page fits the list.
        item->setSizeHint(QSize(0, lineHeight));
    }
    list->setCurrentRow(window_->Selected());
}

void BrowseListDialog::PageUpBtnClick()
{
    if (!window_)
        return;
    window_->PageUp();
    ShowPage();
    controls_.list->setFocus();
}

void BrowseListDialog::PageDnBtnClick()
{
    if (!window_)
        return;
    window_->PageDown();
    ShowPage();
    controls_.list->setFocus();
}

void BrowseListDialog::StepLine(int step)
{
    if (!window_)
        return;
    if (step > 0) {
        window_->LineDown();
    } else {
        window_->LineUp();
    }
    ShowPage();
}

void BrowseListDialog::CopySelectedLine()
{
    if (QListWidgetItem* line = SelectedItem())
        QApplication::clipboard()->setText(line->text());
}

// Returning true keeps the key from the focused control.
bool BrowseListDialog::KeyDown(QObject* watched, const QKeyEvent& key)
{
    if (key.matches(QKeySequence::Copy)) {
        CopySelectedLine();
        return true;
    }
    switch (key.key()) {
    case Qt::Key_PageUp:
        controls_.pageUp->click();
        return true;
    case Qt::Key_PageDown:
        controls_.pageDown->click();
        return true;
    case Qt::Key_F10:
        controls_.ok->click();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // With the focus on another control, such as a button, the arrow keys keep their usual
        // effect there.
        if (watched != controls_.list)
            return false;
        StepLine(key.key() == Qt::Key_Down ? 1 : -1);
        return true;
    default:
        return false;
    }
}

bool BrowseListDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && watched == controls_.list->viewport()) {
        // Small turns add up: a delta of 80 gives no notch, a second one makes 160, which is one
        // notch with 40 kept. Division truncates towards zero, so -160 gives -1 and keeps -40.
        wheelDelta_ += static_cast<QWheelEvent*>(event)->angleDelta().y();
        const int notches = wheelDelta_ / kWheelNotch;
        wheelDelta_ %= kWheelNotch;
        // A turn towards the user (a negative delta) moves down the list.
        for (int notch = 0; notch < std::abs(notches); ++notch)
            RunGuarded(this, [&] { StepLine(notches < 0 ? 1 : -1); });
        event->accept();
        return true;
    }
    // The application-wide filter also sees the events of other windows and of objects that are
    // not widgets. Both are let through, and the widget test must come before the cast.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != this) {
        return false;
    }
    bool handled = false;
    RunGuarded(this, [&] { handled = KeyDown(watched, *static_cast<QKeyEvent*>(event)); });
    return handled;
}
