// Clicks that every dialog answers alike: Help shows the page of its help
// context, and a click on the help panel presses Help. Label clicks are
// ConnectLabelsAndFields (form_fields.h).
#pragma once

class QAbstractButton;
class QWidget;

void ConnectHelpButton(QAbstractButton* helpButton);
void ConnectHelpPanel(QWidget* panel, QAbstractButton* helpButton);
