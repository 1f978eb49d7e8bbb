// The notes editor holds the animal's notations, one to a paragraph: at most
// 30 paragraphs of at most 65 characters. The text editor has no such limits
// of its own, so the guard takes back every edit that breaks one (a key, a
// paste, a drop, a deletion that joins two paragraphs) and shows why in the
// error label, which the next key empties. Without it a save would cut the
// notes without a word.
#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QTextEdit;

constexpr int kNotationLength = 65;
constexpr int kTooManyParagraphs = 265;
constexpr int kLineTooLong = 268;

// 0 when the text keeps both limits, else the error code.
int NotesLimitError(const QString& text);
// "Too many paragraphs", "Line too long" or "Unknown Error".
QString MemoErrorText(int code);

class NotesLimitGuard : public QObject {
public:
    NotesLimitGuard(QTextEdit* editor, QLabel* errorLabel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ContentsChanged();
    // Back to the last text that kept the limits, as an edit of its own.
    void TakeBack();

    QTextEdit* editor_;
    QLabel* errorLabel_;
    QString lastGood_;
    bool takingBack_ = false;
};
