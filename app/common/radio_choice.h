// A radio group's choice as a number: the place of the checked button among
// the group's buttons in their order.
#pragma once

#include <vector>

class QRadioButton;

// A number out of range chooses the nearest button.
void CheckRadio(const std::vector<QRadioButton*>& buttons, int index);
// 0 when none is checked.
int CheckedRadio(const std::vector<QRadioButton*>& buttons);
