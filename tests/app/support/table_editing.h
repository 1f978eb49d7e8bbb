// Editing a cell of a table view as a user does: F2 opens its editor,
// the text is typed over, and a key ends the edit.
#pragma once

#include "tests/app/support/dialog_script.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

// Types into the focused cell editor over its text (an empty text erases
// it; a drop-down list takes the text as a keyboard search), then presses
// `end`.
inline void TypeInEditor(const QString& text, Qt::Key end = Qt::Key_Return)
{
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    if (auto* field = qobject_cast<QLineEdit*>(editor)) {
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
    }
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, end);
    Settle(); // the edit ends once the key is handled
}

// Opens the cell's editor with F2 and types into it.
inline void EditCell(QTableView* table, int row, int column, const QString& text, Qt::Key end = Qt::Key_Return)
{
    table->setFocus();
    table->setCurrentIndex(table->model()->index(row, column));
    QTest::keyClick(table, Qt::Key_F2);
    TypeInEditor(text, end);
}
