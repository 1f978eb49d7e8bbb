// A radio group: a box of radio buttons, one of which is chosen, read and
// set by the index of the chosen button in the order the box holds them.
#pragma once

class QWidget;

// -1 when none is chosen.
int RadioGroupIndex(const QWidget& group);
// An index outside the group chooses the first button.
void SetRadioGroupIndex(QWidget& group, int index);
