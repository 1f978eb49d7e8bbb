// Driving the browsers in tests: their controls by name, a page of a given
// number of lines, and work done while a browser is shown modally.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <functional>

inline QListWidget* NameListOf(const QDialog& dialog) { return dialog.findChild<QListWidget*>("NameList"); }
inline QPushButton* ButtonOf(const QDialog& dialog, const char* name) { return dialog.findChild<QPushButton*>(name); }

inline QStringList LinesOf(const QDialog& dialog) {
  QStringList lines;
  const QListWidget* list = NameListOf(dialog);
  for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
  return lines;
}

inline QString SelectedLineOf(const QDialog& dialog) {
  const QListWidgetItem* item = NameListOf(dialog)->currentItem();
  return item != nullptr ? item->text() : QString();
}

// Sizes the dialog so that its list holds `lines` lines.
inline void SetPageLines(QDialog& dialog, int lines) {
  QListWidget* list = NameListOf(dialog);
  dialog.layout()->invalidate();
  dialog.layout()->activate();
  const int lineHeight = list->fontMetrics().height();
  dialog.setFixedHeight(dialog.height() + lines * lineHeight - list->contentsRect().height());
}

// Arranges for `whileShown` to run inside the dialog's modal loop once it is
// shown; it must close the dialog (a dialog left open is cancelled after a
// few seconds). Returns a flag that tells whether it ran.
inline std::shared_ptr<bool> WhileShown(QDialog& dialog, std::function<void()> whileShown) {
  auto ran = std::make_shared<bool>(false);
  QTimer::singleShot(0, &dialog, [&dialog, ran, whileShown = std::move(whileShown)] {
    if (!dialog.isVisible()) return;
    *ran = true;
    whileShown();
  });
  QTimer::singleShot(5000, &dialog, [&dialog] {
    if (dialog.isVisible()) {
      ADD_FAILURE() << "the browser was left open";
      dialog.reject();
    }
  });
  return ran;
}
