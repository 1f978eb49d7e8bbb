/*
 * Checks the pixel positions LayoutNameField gives to a name field and the controls around it,
 * with and without a browse button.
 */
#include "app/record_editor/name_field_layout.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace {

TEST(NameFieldLayout, LabelButtonAndMarkerStandAroundTheField)
{
    QDialog form;
    auto* field = new QLineEdit(&form);
    field->move(120, 40);
    auto* label = new QLabel("Name:", &form);
    label->resize(60, 16);
    label->setBuddy(field);
    auto* button = new QPushButton("<F5>", &form);
    button->resize(40, 30);
    auto* marker = new QLabel("*", &form);
    marker->resize(8, 16);

    LayoutNameField(field, 50, button, marker);
    EXPECT_EQ(field->maxLength(), 50);
    EXPECT_EQ(field->geometry(), QRect(120, 40, 374, 21));
    // The label isn't passed in; it is found as the one whose buddy is the field. Its right edge
    // ends 6 pixels before the field, so it starts at 54.
    EXPECT_EQ(label->pos(), QPoint(120 - 60 - 6, 42));
    // The button keeps its width of 40, but its height goes from 30 to 20.
    EXPECT_EQ(button->geometry(), QRect(120 + 374 + 1, 41, 40, 20));
    EXPECT_EQ(button->toolTip(), "Alphabetical List of Names");
    EXPECT_EQ(marker->pos(), QPoint(button->x() + 40 + 3, 41));
    EXPECT_EQ(marker->palette().color(QPalette::WindowText), QColor(Qt::red));

    auto* lone = new QLineEdit(&form);
    // Without a button the marker isn't moved: it stays at 495 + 40 + 3 = 538.
    LayoutNameField(lone, 30, nullptr, marker);
    EXPECT_EQ(lone->maxLength(), 30);
    EXPECT_EQ(marker->pos(), QPoint(button->x() + 40 + 3, 41));
}

} // namespace
