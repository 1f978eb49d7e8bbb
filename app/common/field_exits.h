// The exit logic of a window's entry fields. A field's exit runs when the
// focus leaves it for another control of the same window, and it is told
// which control that is. A window that loses the activation (a message box,
// a sub-dialog, another program) or closes runs no exit.
//
// The exit runs once the focus has moved, before the next keyboard or mouse
// input reaches the window, so a message box it shows stands over the control
// that took the focus. When the exit refuses the text, the focus returns to
// the field and the input that was waiting (the click on a button, say) is
// dropped; it is dropped as well when the exit showed another window. Focus
// moves made while an exit runs, its own return of the focus included, run no
// further exit.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

enum class ExitVerdict { Accepted, Refused };

// `next` is the control that took the focus, or the control that asked for
// the exit of a field that still has it (may be null).
using FieldExitLogic = std::function<ExitVerdict(QWidget* next)>;

class FieldExits : public QObject {
    Q_OBJECT

public:
    explicit FieldExits(QWidget* window);
    ~FieldExits() override;

    // A field that is a composite control (a number or combo box) is left only
    // when the focus leaves the whole control.
    void Watch(QWidget* field, FieldExitLogic logic);

    // No exit runs when the focus goes to one of these (Cancel, Clear).
    void AddQuietControl(QWidget* control);

    // For a save: runs the exit still waiting, then the exit of the focused
    // field as though it were left towards `asker`. False when a field refused
    // its text; the focus is then in that field. A field whose exit accepted
    // here runs no exit when it is left with the same text.
    bool CompleteFocusedField(QWidget* asker = nullptr);
    // For a save: runs the exit still waiting, then the exit of `field`,
    // focused or not, as though it were left towards `asker`. False when a
    // field refused its text; the focus is then in that field.
    bool CompleteField(QWidget* field, QWidget* asker);
    // The same for a key that stands for leaving the field towards `next`
    // (F5 for the browse button): the exit runs as though the field had been
    // left that way, and runs again whenever the field is left later.
    bool LeaveFocusedField(QWidget* next);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct WatchedField {
        QPointer<QWidget> field;
        FieldExitLogic logic;
        std::optional<QString> completedText; // the text an exit accepted while the field kept the focus
    };
    struct PendingExit {
        QPointer<QWidget> field;
        QPointer<QWidget> next;
    };

    void FocusChanged(QWidget* old, QWidget* now);
    WatchedField* WatchOf(const QWidget* control);
    bool IsQuiet(const QWidget* control) const;
    void Schedule();
    // Runs the waiting exits in order; false as soon as one refuses.
    bool RunPending();
    bool Run(WatchedField& watched, QWidget* next);
    // Runs the waiting exits, then the focused field's towards `next`;
    // `keepsFocus` marks its text as accepted while the field keeps the focus.
    bool RunFocusedExit(QWidget* next, bool keepsFocus);

    QWidget* window_;
    std::deque<WatchedField> fields_; // a deque: an exit may watch further fields while it runs
    std::vector<QPointer<QWidget>> quietControls_;
    std::deque<PendingExit> pending_;
    bool scheduled_ = false;
    bool running_ = false;
    bool openedWindow_ = false; // an exit showed another window while it ran
};
