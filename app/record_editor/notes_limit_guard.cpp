/*
 * Keeps the notes text within its limits by reverting edits after they happen. A document change
 * runs ContentsChanged, which either records the text as lastGood_ or shows the error and calls
 * TakeBack to restore lastGood_. The event filter only clears the error label and never blocks a
 * key.
 */
#include "app/record_editor/notes_limit_guard.h"

#include "app/record_editor/notation_paragraphs.h"

#include <QEvent>
#include <QLabel>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

int NotesLimitError(const QString& text)
{
    // split() keeps empty parts, so 30 line breaks make 31 paragraphs, one too many.
    const QStringList paragraphs = text.split(u'\n');
    if (paragraphs.size() > kNotationCount)
        return kTooManyParagraphs;
    const bool tooLong = std::any_of(paragraphs.begin(), paragraphs.end(),
                                     [](const QString& paragraph) { return paragraph.size() > kNotationLength; });
    return tooLong ? kLineTooLong : 0;
}

QString MemoErrorText(int code)
{
    switch (code) {
    case kTooManyParagraphs:
        return QStringLiteral("Too many paragraphs");
    case kLineTooLong:
        return QStringLiteral("Line too long");
    default:
        return QStringLiteral("Unknown Error");
    }
}

NotesLimitGuard::NotesLimitGuard(QTextEdit* editor, QLabel* errorLabel)
    : QObject(editor), editor_(editor), errorLabel_(errorLabel)
{
    // lastGood_ starts empty and follows only changes made from here on, so text must be loaded
    // after the guard is created.
    connect(editor->document(), &QTextDocument::contentsChanged, this, &NotesLimitGuard::ContentsChanged);
    editor->installEventFilter(this);
}

bool NotesLimitGuard::eventFilter(QObject*, QEvent* event)
{
    // The filter sees the key before the editor does, so an error raised by this very key stays
    // visible.
    if (event->type() == QEvent::KeyPress)
        errorLabel_->clear();
    return false;
}

void NotesLimitGuard::ContentsChanged()
{
    // The undo and the insertion in TakeBack change the document too and would land here again.
    if (takingBack_)
        return;
    const int error = NotesLimitError(editor_->toPlainText());
    if (error == 0) {
        lastGood_ = editor_->toPlainText();
        return;
    }
    errorLabel_->setText(MemoErrorText(error));
    TakeBack();
}

// Undo takes back the edit, with the typing merged into it; what that took
// away too is put back as an edit of its own, so that undo and redo only
// ever pass through texts that keep the limits.
void NotesLimitGuard::TakeBack()
{
    takingBack_ = true;
    QTextDocument* document = editor_->document();
    if (document->isUndoAvailable())
        document->undo();
    const QString now = editor_->toPlainText();
    if (now != lastGood_) {
        const auto shorter = std::min(now.size(), lastGood_.size());
        qsizetype head = 0;
        while (head < shorter && now[head] == lastGood_[head])
            ++head;
        // The tail must not overlap the head. With now "abc" and lastGood_ "abxc", head is 2 and
        // tail 1, so only "x" is inserted, at position 2.
        qsizetype tail = 0;
        while (tail < shorter - head && now[now.size() - 1 - tail] == lastGood_[lastGood_.size() - 1 - tail])
            ++tail;
        QTextCursor cursor(document);
        cursor.setPosition(static_cast<int>(head));
        cursor.setPosition(static_cast<int>(now.size() - tail), QTextCursor::KeepAnchor);
        cursor.insertText(lastGood_.mid(head, lastGood_.size() - tail - head));
        editor_->setTextCursor(cursor);
    }
    // Where undo alone was enough, redo would otherwise bring the refused edit back.
    document->clearUndoRedoStacks(QTextDocument::RedoStack);
    takingBack_ = false;
}
