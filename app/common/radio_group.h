// A radio group: a box whose radio buttons (its direct children) offer one
// choice, read and set as the index of the chosen button in the order the
// box holds them. Stored settings keep that index.
#pragma once

#include <QList>

class QRadioButton;
class QWidget;

QList<QRadioButton*> RadioGroupButtons(const QWidget& group);
// 0 when none is chosen, so that a stored choice is always one of the group's.
int RadioGroupIndex(const QWidget& group);
// An index outside the group (a stored setting out of range) chooses the
// nearest button.
void SetRadioGroupIndex(QWidget& group, int index);
