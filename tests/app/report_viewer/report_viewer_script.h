// Drives the report viewer's text as a user does: selecting with the mouse
// and choosing from the menu a right click offers.
#pragma once

#include "app/report_viewer/report_viewer_dlg.h"
#include "tests/app/support/dialog_script.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>

// Selects `text` as a user does: a click before it, a Shift+click behind it.
inline void SelectByMouse(TReportViewerDlg& viewer, const QString& text)
{
    QPlainTextEdit* field = viewer.Viewer();
    const qsizetype start = field->toPlainText().indexOf(text);
    ASSERT_GE(start, 0) << text.toStdString();
    QTextCursor cursor(field->document());
    cursor.setPosition(static_cast<int>(start));
    const QPoint from = field->cursorRect(cursor).center();
    cursor.setPosition(static_cast<int>(start + text.size()));
    const QPoint to = field->cursorRect(cursor).center();
    QTest::mouseClick(field->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseClick(field->viewport(), Qt::LeftButton, Qt::ShiftModifier, to);
    ASSERT_EQ(field->textCursor().selectedText(), text);
}

// What a right click on the text asks for.
inline void AskForMenu(TReportViewerDlg& viewer)
{
    QWidget* area = viewer.Viewer()->viewport();
    const QPoint at(area->width() / 2, area->height() / 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, area->mapToGlobal(at));
    QApplication::sendEvent(area, &event);
}

// Clicks the entry of the menu the viewer shows.
inline void ChooseFromMenu(TReportViewerDlg& viewer, const char* action)
{
    QMenu* menu = viewer.PopupMenu1();
    ASSERT_TRUE(menu->isVisible());
    QAction* entry = Find<QAction>(viewer, QString::fromLatin1(action));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
}
