/*
 * Makes Enter walk through a dialog's controls instead of pressing its default button. A filter on
 * the application catches Enter presses meant for this dialog and sends the dialog a Tab or
 * Backtab instead. Apply switches this on or off and sets the buttons' default flags to match,
 * restoring the recorded ones when it is off.
 */
#include "app/common/enter_key_navigation.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

// An editor of several lines takes Enter as the end of a line.
bool BreaksLines(const QObject* control)
{
    if (const auto* editor = qobject_cast<const QPlainTextEdit*>(control))
        return !editor->isReadOnly();
    if (const auto* editor = qobject_cast<const QTextEdit*>(control))
        return !editor->isReadOnly();
    return false;
}

} // namespace

void FocusNextControl(QWidget* window, bool backwards)
{
    // Tab and Backtab sent to the window walk its focus chain from the focused control.
    QKeyEvent tab(QEvent::KeyPress, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                  backwards ? Qt::ShiftModifier : Qt::NoModifier);
    // sendEvent returns after delivery, so the event can live on the stack. The filter below sees
    // it too and lets it pass, since its key is not Enter.
    QApplication::sendEvent(window, &tab);
}

EnterKeyNavigation::EnterKeyNavigation(QDialog* dialog) : QObject(dialog), dialog_(dialog)
{
    // The dialog sees every key before the control that has the focus.
    qApp->installEventFilter(this);
}

EnterKeyNavigation::~EnterKeyNavigation()
{
    qApp->removeEventFilter(this);
}

void EnterKeyNavigation::Apply(bool exitOnCarriageReturn, QPushButton* defaultButton)
{
    exitOnCarriageReturn_ = exitOnCarriageReturn;
    for (QPushButton* button : dialog_->findChildren<QPushButton*>()) {
        // The flag is recorded once per button, because a later call would read back the value set
        // below. The entry goes with the button, so a new button at the same address is recorded
        // afresh.
        if (!autoDefaults_.contains(button)) {
            autoDefaults_.insert(button, button->autoDefault());
            connect(button, &QObject::destroyed, this, [this, button] { autoDefaults_.remove(button); });
        }
        button->setDefault(false);
        button->setAutoDefault(!exitOnCarriageReturn && autoDefaults_.value(button));
    }
    if (defaultButton != nullptr && !exitOnCarriageReturn)
        defaultButton->setDefault(true);
}

bool EnterKeyNavigation::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the events of the whole application, so those for other windows must pass.
    if (!exitOnCarriageReturn_ || event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != dialog_) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || BreaksLines(watched))
        return false;
    FocusNextControl(dialog_, key->modifiers().testFlag(Qt::ShiftModifier));
    return true;
}
