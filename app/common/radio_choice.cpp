/*
 * Converts between a checked button and its position in the caller's list, so reading and setting
 * must use the same order.
 */
#include "app/common/radio_choice.h"

#include <QRadioButton>

#include <algorithm>

void CheckRadio(const std::vector<QRadioButton*>& buttons, int index) {
  // The list must hold a button, or the upper bound would be -1.
  const int last = static_cast<int>(buttons.size()) - 1;
  buttons[static_cast<std::size_t>(std::clamp(index, 0, last))]->setChecked(true);
}

int CheckedRadio(const std::vector<QRadioButton*>& buttons) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i]->isChecked()) return static_cast<int>(i);
  }
  return 0;
}
