// Drives dialogs in tests: their controls by name, typing as a user does,
// scripts run from inside a modal dialog's own event loop, and right-click
// menus. A dialog a script leaves open is cancelled, so a failing test never
// waits for a person.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// The control `name` of `window`; a control that is not there fails the test.
template <typename Widget = QLineEdit>
Widget* Find(const QWidget& window, const QString& name)
{
    auto* control = window.findChild<Widget*>(name);
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control;
}

// The name of the control that has the focus; empty for none.
inline QString FocusedName()
{
    const QWidget* focused = QApplication::focusWidget();
    return focused != nullptr ? focused->objectName() : QString();
}

// Lets queued field exits, activations and repaints run.
inline void Settle()
{
    QTest::qWait(20);
}

// Activates `window` and waits until the application takes it for the
// active window. (A dialog counts as active for QTest while its owner still
// is, so QTest's own wait is not enough before typing into it.)
inline bool BecomesActive(QWidget& window)
{
    window.activateWindow();
    return QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; });
}

// Runs `script` once the dialog is shown and active. The flag tells whether
// it ran: a dialog that is never shown runs nothing.
inline std::shared_ptr<bool> WhenShown(QDialog& dialog, std::function<void()> script)
{
    auto ran = std::make_shared<bool>(false);
    QTimer::singleShot(0, &dialog, [&dialog, ran, script = std::move(script)] {
        if (!dialog.isVisible())
            return;
        *ran = BecomesActive(dialog);
        EXPECT_TRUE(*ran) << "the dialog did not become active";
        if (*ran)
            script();
        if (dialog.isVisible())
            dialog.reject();
    });
    return ran;
}

// Replaces the field's text by typing: all of it selected, the new text typed.
inline void Retype(QWidget* field, const QString& text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

// Clicks the row and toggles its check with the space bar, as a user may.
inline void ToggleRow(QListWidget* list, int row)
{
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    QTest::keyClick(list, Qt::Key_Space);
}

// While it lives, runs `handle` on each dialog of type Dialog that becomes
// the active modal window (a box or a sub-dialog the tested code opens); a
// dialog `handle` leaves open is cancelled.
template <typename Dialog>
class ModalWatch {
public:
    explicit ModalWatch(std::function<void(Dialog&)> handle)
    {
        QObject::connect(&timer_, &QTimer::timeout, [handle = std::move(handle)] {
            const QPointer<Dialog> dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            handle(*dialog);
            if (dialog != nullptr && dialog->isVisible())
                dialog->reject();
        });
        timer_.start(5);
    }
    void Stop() { timer_.stop(); }

private:
    QTimer timer_;
};

// While it lives, runs `handle` on each window of type Window as it is
// shown, inside its show(): a window that a short job shows and closes again
// between two runs of the events is still met (ModalWatch may miss it).
template <typename Window>
class ShowWatch : public QObject {
public:
    explicit ShowWatch(std::function<void(Window&)> handle) : handle_(std::move(handle))
    {
        QApplication::instance()->installEventFilter(this);
    }
    ~ShowWatch() override { QApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* window = qobject_cast<Window*>(object))
                handle_(*window);
        }
        return false;
    }

private:
    std::function<void(Window&)> handle_;
};

// Runs `script` on the next dialog of type Dialog to become the active modal
// window while the watch lives, once that dialog is active.
template <typename Dialog>
class NextModal {
public:
    explicit NextModal(std::function<void(Dialog&)> script)
        : watch_([this, script = std::move(script)](Dialog& dialog) {
              watch_.Stop();
              ran = BecomesActive(dialog);
              if (ran)
                  script(dialog);
          })
    {
    }
    bool ran = false; // the dialog showed, became active and the script ran

private:
    ModalWatch<Dialog> watch_;
};

// Asks `control` for its right-click menu and runs `script` on the menu
// while it shows; the menu is closed afterwards. False when no menu showed.
inline bool WithContextMenu(QWidget* control, const std::function<void(QMenu&)>& script)
{
    bool shown = false;
    QTimer whileShown;
    whileShown.setSingleShot(true);
    QObject::connect(&whileShown, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        shown = true;
        script(*menu);
        menu->close();
    });
    whileShown.start(0);
    const QPoint at = control->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, control->mapToGlobal(at));
    QApplication::sendEvent(control, &event);
    // A closed menu may leave no window active, and then no field exit runs.
    BecomesActive(*control->window());
    return shown;
}

// The item of `menu` whose caption begins with `caption`.
inline QAction* MenuItem(const QMenu& menu, const QString& caption)
{
    for (QAction* item : menu.actions()) {
        if (item->text().startsWith(caption))
            return item;
    }
    ADD_FAILURE() << "no item " << caption.toStdString();
    return nullptr;
}
