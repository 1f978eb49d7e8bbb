/*
 * Runs a field's exit logic after the focus has left it and holds back the user's input until that
 * is done. Focus changes put exits in a queue, which is emptied by a queued call or, if input for
 * the window comes sooner, by the event filter. The functions that complete or leave a field empty
 * the queue first and then run that field's exit directly. A shared flag marks that an exit is
 * running; focus moves queue nothing while it is set.
 */
#include "app/common/field_exits.h"

#include "app/common/exception_guard.h"
#include "app/common/form_fields.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// The text a field holds, for the kinds of field that have one.
std::optional<QString> FieldText(const QWidget* field)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(field))
        return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(field))
        return combo->currentText();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(field))
        return spin->text();
    if (const auto* editor = qobject_cast<const QPlainTextEdit*>(field))
        return editor->toPlainText();
    if (const auto* editor = qobject_cast<const QTextEdit*>(field))
        return editor->toPlainText();
    return std::nullopt;
}

// Input that acts on the window: it waits until the exits have run.
bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

} // namespace

FieldExits::FieldExits(QWidget* window) : QObject(window), window_(window)
{
    connect(qApp, &QApplication::focusChanged, this, &FieldExits::FocusChanged);
    // Installed on the application, the filter sees input before whichever control of the window
    // it is meant for.
    qApp->installEventFilter(this);
}

FieldExits::~FieldExits()
{
    qApp->removeEventFilter(this);
}

void FieldExits::Watch(QWidget* field, FieldExitLogic logic)
{
    fields_.push_back({field, std::move(logic), std::nullopt});
}

void FieldExits::AddQuietControl(QWidget* control)
{
    quietControls_.emplace_back(control);
}

FieldExits::WatchedField* FieldExits::WatchOf(const QWidget* control)
{
    for (WatchedField& watched : fields_) {
        // The pointer turns null when the field is destroyed; its entry stays in the list and is
        // passed over.
        if (watched.field != nullptr && IsWithin(control, watched.field))
            return &watched;
    }
    return nullptr;
}

bool FieldExits::IsQuiet(const QWidget* control) const
{
    return std::any_of(quietControls_.begin(), quietControls_.end(),
                       [control](const QPointer<QWidget>& quiet) { return IsWithin(control, quiet); });
}

void FieldExits::FocusChanged(QWidget* old, QWidget* now)
{
    if (running_) {
        // Focus in another window means that the exit opened one, which tells the filter to drop
        // the waiting input.
        if (now != nullptr && now->window() != window_)
            openedWindow_ = true;
        return;
    }
    if (old == nullptr || now == nullptr || old->window() != window_ || now->window() != window_)
        return;
    const WatchedField* watched = WatchOf(old);
    if (watched == nullptr || IsWithin(now, watched->field) || IsQuiet(now))
        return;
    pending_.push_back({watched->field, now});
    Schedule();
}

void FieldExits::Schedule()
{
    // One queued call empties the whole queue, so exits added before it runs need no call of their
    // own.
    if (scheduled_)
        return;
    scheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            scheduled_ = false;
            RunPending();
        },
        Qt::QueuedConnection);
}

bool FieldExits::RunPending()
{
    // A call made from within an exit leaves the queue alone and reports no refusal.
    if (running_)
        return true;
    while (!pending_.empty()) {
        const PendingExit exit = pending_.front();
        pending_.pop_front();
        WatchedField* watched = WatchOf(exit.field);
        // Exits of a window hidden or closed in the meantime are dropped without running.
        if (watched == nullptr || !window_->isVisible())
            continue;
        if (!Run(*watched, exit.next)) {
            // The focus is back in the field that refused, so the exits queued behind it no longer
            // apply.
            pending_.clear();
            return false;
        }
    }
    return true;
}

bool FieldExits::Run(WatchedField& watched, QWidget* next)
{
    // The accepted text counts for one exit, as the exchange clears it. After a save accepted
    // "12", leaving the field with "12" skips the logic, while leaving it with "13" runs it.
    const std::optional<QString> completed = std::exchange(watched.completedText, std::nullopt);
    if (completed && completed == FieldText(watched.field))
        return true;
    running_ = true;
    ExitVerdict verdict = ExitVerdict::Refused; // also when the logic fails
    const FieldExitLogic logic = watched.logic;
    RunGuarded(window_, [&] { verdict = logic(next); });
    // This comes before running_ is cleared, so the focus moving back queues no exit. The null
    // test covers logic that destroyed its own field.
    if (verdict == ExitVerdict::Refused && watched.field != nullptr)
        watched.field->setFocus(Qt::OtherFocusReason);
    running_ = false;
    return verdict == ExitVerdict::Accepted;
}

bool FieldExits::CompleteFocusedField(QWidget* asker)
{
    return RunFocusedExit(asker, true);
}

bool FieldExits::LeaveFocusedField(QWidget* next)
{
    return RunFocusedExit(next, false);
}

bool FieldExits::CompleteField(QWidget* field, QWidget* asker)
{
    if (!RunPending())
        return false;
    WatchedField* watched = WatchOf(field);
    // A control that is not watched has nothing to refuse and counts as accepted.
    return watched == nullptr || Run(*watched, asker);
}

bool FieldExits::RunFocusedExit(QWidget* next, bool keepsFocus)
{
    if (!RunPending())
        return false;
    // The window's own focusWidget is asked, which still names the control when another window is
    // active.
    WatchedField* watched = WatchOf(window_->focusWidget());
    if (watched == nullptr)
        return true;
    // A key that stands for leaving the field asks for the exit even when a
    // save accepted the text already.
    if (!keepsFocus)
        watched->completedText.reset();
    if (!Run(*watched, next))
        return false;
    // Read after the exit, since the logic may have rewritten the text, and the next exit compares
    // with what the field holds then.
    if (keepsFocus)
        watched->completedText = FieldText(watched->field);
    return true;
}

bool FieldExits::eventFilter(QObject* watched, QEvent* event)
{
    // Input passes while an exit runs, so a message box that the exit shows can be answered.
    if (pending_.empty() || running_ || !IsUserInput(event->type()) || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != window_) {
        return false;
    }
    openedWindow_ = false;
    // When a click on a button finds a refused exit waiting, the focus returns to the field and
    // the click ends here. When the exits accept and open no window, the click goes on to the
    // button.
    if (RunPending() && !openedWindow_)
        return false;
    // The input was meant for a form that has changed under it: drop it. A
    // button it pressed must not stay down.
    if (auto* button = qobject_cast<QAbstractButton*>(watched))
        button->setDown(false);
    event->accept();
    return true;
}
