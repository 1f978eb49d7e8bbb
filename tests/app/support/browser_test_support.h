// Driving the browsers in tests: their controls by name and a page of a
// given number of lines.
#pragma once

#include <QDialog>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>

inline QListWidget* NameListOf(const QDialog& dialog)
{
    return dialog.findChild<QListWidget*>("NameList");
}
inline QPushButton* ButtonOf(const QDialog& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(name);
}

inline QStringList LinesOf(const QDialog& dialog)
{
    QStringList lines;
    const QListWidget* list = NameListOf(dialog);
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines;
}

inline QString SelectedLineOf(const QDialog& dialog)
{
    const QListWidgetItem* item = NameListOf(dialog)->currentItem();
    return item != nullptr ? item->text() : QString();
}

// Sizes the dialog so that its list holds `lines` lines.
inline void SetPageLines(QDialog& dialog, int lines)
{
    QListWidget* list = NameListOf(dialog);
    dialog.layout()->invalidate();
    dialog.layout()->activate();
    const int lineHeight = list->fontMetrics().height();
    dialog.setFixedHeight(dialog.height() + lines * lineHeight - list->contentsRect().height());
}
