// Clicks that every dialog answers alike: Help shows the page of its help
// context, and a click on the help panel presses Help. Label clicks are
// ConnectLabelsAndFields (form_fields.h).
#pragma once

#include <functional>

class QAbstractButton;
class QWidget;

// `action` runs on a left click released over the panel.
void ConnectPanelClick(QWidget* panel, std::function<void()> action);

void ConnectHelpButton(QAbstractButton* helpButton);
void ConnectHelpPanel(QWidget* panel, QAbstractButton* helpButton);
