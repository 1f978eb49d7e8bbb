// "Exit Fields on Carriage Return" for one dialog. With the option ticked,
// Enter anywhere in the dialog moves the focus to the next control and
// Shift+Enter to the previous one; the key goes no further, and no button is
// the default. An editable text editor of several lines keeps Enter to break
// its line. Without the option, the dialog's default button takes Enter.
#pragma once

#include <QHash>
#include <QObject>

class QDialog;
class QPushButton;
class QWidget;

// Moves the focus from the window's focused control to the next control in
// its tab order, or to the previous one.
void FocusNextControl(QWidget* window, bool backwards = false);

class EnterKeyNavigation : public QObject {
    Q_OBJECT

public:
    explicit EnterKeyNavigation(QDialog* dialog);
    ~EnterKeyNavigation() override;

    // `defaultButton` is the button Enter presses when the option is not ticked.
    void Apply(bool exitOnCarriageReturn, QPushButton* defaultButton);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDialog* dialog_;
    bool exitOnCarriageReturn_ = false;
    // Whether each button became the default when it had the focus, as the
    // form made it; the option takes that away while it is ticked.
    QHash<QPushButton*, bool> autoDefaults_;
};
