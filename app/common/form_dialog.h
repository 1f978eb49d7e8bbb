// The base of the program's dialogs. It runs FormActivate each time the
// dialog is shown (not again when it regains the focus after a message box or
// a sub-dialog), keeps the exit logic of its fields, and follows "Exit Fields
// on Carriage Return". Handlers connect through Guard(), so no exception
// leaves them.
#pragma once

#include "app/common/enter_key_navigation.h"
#include "app/common/exception_guard.h"
#include "app/common/field_exits.h"

#include <QDialog>

class ProgramSettings;
class QPushButton;

class FormDialog : public QDialog {
    Q_OBJECT

public:
    explicit FormDialog(QWidget* owner);

    FieldExits& Exits() { return exits_; }

    // From FormActivate: Enter follows the "Exit on CR" setting; otherwise it
    // presses `defaultButton`.
    void ApplyEnterKeyOption(const ProgramSettings& options, QPushButton* defaultButton);

protected:
    // Runs under the guard each time the dialog is shown.
    virtual void FormActivate() {}

    template <typename Body>
    auto Guard(Body body)
    {
        return Guarded(this, std::move(body));
    }

    void showEvent(QShowEvent* event) override;

private:
    FieldExits exits_{this};
    EnterKeyNavigation enterKeys_{this};
};
