/*
 * Reads and sets the choice of a group box by the position of its buttons, which both directions
 * take from RadioGroupButtons so that their numbering agrees.
 */
#include "app/common/radio_group.h"

#include <QRadioButton>

#include <algorithm>

QList<QRadioButton*> RadioGroupButtons(const QWidget& group)
{
    // Buttons of a nested box are left out, since they would shift the indexes.
    return group.findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
}

int RadioGroupIndex(const QWidget& group)
{
    const QList<QRadioButton*> buttons = RadioGroupButtons(group);
    for (qsizetype index = 0; index < buttons.size(); ++index) {
        if (buttons[index]->isChecked())
            return static_cast<int>(index);
    }
    return 0;
}

void SetRadioGroupIndex(QWidget& group, int index)
{
    const QList<QRadioButton*> buttons = RadioGroupButtons(group);
    if (buttons.isEmpty())
        return;
    buttons[std::clamp<qsizetype>(index, 0, buttons.size() - 1)]->setChecked(true);
}
