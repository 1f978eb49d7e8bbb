// Drives a modal dialog from inside its own event loop: the script runs once
// the dialog is shown and active, and a dialog the script leaves open is
// cancelled, so a failing test never waits for a person.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <functional>

// Activates `window` and waits until the application takes it for the
// active window. (A dialog counts as active for QTest while its owner still
// is, so QTest's own wait is not enough before typing into it.)
inline bool BecomesActive(QWidget& window) {
  window.activateWindow();
  return QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; });
}

inline void WhenShown(QDialog& dialog, std::function<void()> script) {
  QTimer::singleShot(0, &dialog, [&dialog, script = std::move(script)] {
    if (BecomesActive(dialog)) script();
    if (dialog.isVisible()) dialog.reject();
  });
}

// Lets queued field exits and repaints run.
inline void Settle() { QTest::qWait(20); }

// Clicks the row and toggles its check with the space bar, as a user may.
inline void ToggleRow(QListWidget* list, int row) {
  QListWidgetItem* item = list->item(row);
  list->scrollToItem(item);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
  QTest::keyClick(list, Qt::Key_Space);
}

// Runs `script` on the next dialog of type Dialog to become the active modal
// window while the watch lives (a sub-dialog the tested dialog opens), and
// cancels it if the script leaves it open.
template <typename Dialog>
class NextModal {
 public:
  explicit NextModal(std::function<void(Dialog&)> script) : script_(std::move(script)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      timer_.stop();
      ran = BecomesActive(*dialog);
      if (ran) script_(*dialog);
      if (dialog->isVisible()) dialog->reject();
    });
    timer_.start(5);
  }
  bool ran = false;  // the dialog showed, became active and the script ran

 private:
  std::function<void(Dialog&)> script_;
  QTimer timer_;
};
