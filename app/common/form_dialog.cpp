#include "app/common/form_dialog.h"

#include "app/settings/program_settings.h"

#include <QShowEvent>

FormDialog::FormDialog(QWidget* owner) : QDialog(owner) {}

void FormDialog::ApplyEnterKeyOption(const ProgramSettings& options, QPushButton* defaultButton)
{
    enterKeys_.Apply(options.Bool("Options", "Exit on CR"), defaultButton);
}

void FormDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show is the window system's (a restore from the task bar).
    if (!event->spontaneous())
        RunGuarded(this, [this] { FormActivate(); });
}
