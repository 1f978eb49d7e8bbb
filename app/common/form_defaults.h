// The look every dialog shares: the screen font of the settings on the form,
// on every notebook page and tab, and as the family of labels with a font of
// their own; a label attached to a control shows that control's hint.
#pragma once

#include <QFont>

class QWidget;

// The screen font ("Screen Font" settings): the main window's font, which
// every form takes.
void SetProgramScreenFont(const QFont& font);
QFont ProgramScreenFont();

// Does nothing unless `form` is a window.
void ApplyFormDefaults(QWidget* form);

// ApplyFormDefaults on every window of the program.
void ApplyDefaultsToAllForms();
