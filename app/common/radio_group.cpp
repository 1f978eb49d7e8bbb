#include "app/common/radio_group.h"

#include <QList>
#include <QRadioButton>

namespace {

QList<QRadioButton*> Buttons(const QWidget& group) {
  return group.findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

int RadioGroupIndex(const QWidget& group) {
  const QList<QRadioButton*> buttons = Buttons(group);
  for (qsizetype index = 0; index < buttons.size(); ++index) {
    if (buttons[index]->isChecked()) return static_cast<int>(index);
  }
  return -1;
}

void SetRadioGroupIndex(QWidget& group, int index) {
  const QList<QRadioButton*> buttons = Buttons(group);
  if (buttons.isEmpty()) return;
  buttons[index >= 0 && index < buttons.size() ? index : 0]->setChecked(true);
}
