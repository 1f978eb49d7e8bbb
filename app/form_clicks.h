// Clicks that every dialog answers alike: Help shows the page of its help
// context, a click on a label moves the focus to the label's field, and a
// click on the help panel presses Help.
#pragma once

class QAbstractButton;
class QWidget;

void ConnectHelpButton(QAbstractButton* helpButton);
// Every label of `form` that is attached to a field.
void ConnectLabelClicks(QWidget* form);
void ConnectHelpPanel(QWidget* panel, QAbstractButton* helpButton);
