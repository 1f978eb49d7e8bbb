// Small helpers the dialogs share for their entry fields and the labels
// attached to them (a label's buddy is its field).
#pragma once

#include <string>

class QLabel;
class QLineEdit;
class QObject;
class QWidget;

// The field's text in Windows-1252 without the blanks around it, as a name
// typed into it is looked up.
std::string TrimmedText(const QLineEdit* field);

// The label attached to `field` in its window, if any.
QLabel* AttachedLabel(const QWidget* field);

// `control` is `container` or lies inside it; never for a missing control.
bool IsWithin(const QWidget* control, const QWidget* container);

// A click on a label moves the focus to its enabled field.
void FocusLabelControl(QObject* sender);
// Entering a text field clears its selection and repaints it.
void RefreshEntryField(QObject* sender);
// LabelClick and FieldAfterEnter for every attached label and text field of
// the form: a click on a label calls FocusLabelControl, entering a text field
// RefreshEntryField (after the field's own selection on entry).
void ConnectLabelsAndFields(QWidget* form);
// Every text field of the form empty, every number field at the lowest value
// of its range, every editable combo box (file and folder names) empty.
void ClearFormFields(QWidget* form);

// For a field with a range (a number field, or a text field with a number
// validator): " (low-high)" after its hint, and the visible attached label
// takes the field's hint.
void AddRangeToHint(QWidget* field);
// The same range after the caption of the field's attached label.
void AddRangeToLabel(QWidget* field);
