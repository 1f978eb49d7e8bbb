// The layout of an animal-name field: its size and maximum length, its
// attached label to its left, the browse button against its right edge and
// a red marker beside the button.
#pragma once

class QAbstractButton;
class QLineEdit;
class QWidget;

// `button` and `marker` may be absent; the marker is placed only beside a button.
void LayoutNameField(QLineEdit* field, int maxLength, QAbstractButton* button, QWidget* marker);
