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

inline void WhenShown(QDialog& dialog, std::function<void()> script) {
  QTimer::singleShot(0, &dialog, [&dialog, script = std::move(script)] {
    dialog.activateWindow();
    if (QTest::qWaitForWindowActive(&dialog)) script();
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
