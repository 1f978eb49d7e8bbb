/*
 * Places a name field's label, browse button and marker relative to the field, so the field must
 * already be at its final position.
 */
#include "app/record_editor/name_field_layout.h"

#include "app/common/form_fields.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

void LayoutNameField(QLineEdit* field, int maxLength, QAbstractButton* button, QWidget* marker)
{
    field->setMaxLength(maxLength);
    field->resize(374, 21);
    if (QLabel* label = AttachedLabel(field))
        label->move(field->x() - label->width() - 6, field->y() + 2);
    if (button == nullptr)
        return;
    // A field at x = 100 puts the button at 100 + 374 + 1 = 475.
    button->setGeometry(field->x() + field->width() + 1, field->y() + 1, button->width(), field->height() - 1);
    button->setToolTip(QStringLiteral("Alphabetical List of Names"));
    if (marker == nullptr)
        return;
    marker->move(button->x() + button->width() + 3, button->y());
    QPalette colours = marker->palette();
    // Which role colours the text depends on the kind of widget, so three are set.
    colours.setColor(QPalette::WindowText, Qt::red);
    colours.setColor(QPalette::ButtonText, Qt::red);
    colours.setColor(QPalette::Text, Qt::red);
    marker->setPalette(colours);
}
