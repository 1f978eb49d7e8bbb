/*
 * Sizes the labels, then the form, then the frame, and centres last, because each of these steps
 * uses a width set by the one before.
 */
#include "app/data_set_files/file_form_layout.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>

#include <algorithm>

namespace {

constexpr int kNameMargin = 50;
constexpr int kFrameMargin = 26;

void CentreHorizontally(QWidget& widget, int width)
{
    widget.move((width - widget.width()) / 2, widget.y());
}

} // namespace

void LayOutFileForm(QDialog& form, QFrame& frame, QLabel& nameLabel)
{
    const QList<QLabel*> labels = frame.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    // nameLabel must be a direct child of the frame to be sized here. A name 400 pixels wide then
    // widens a narrower form to 450 and makes the frame 424.
    for (QLabel* label : labels)
        label->adjustSize();
    form.setFixedSize(std::max(form.width(), nameLabel.width() + kNameMargin), form.height());
    frame.resize(form.width() - kFrameMargin, frame.height());
    CentreHorizontally(frame, form.width());
    for (QWidget* child : frame.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        CentreHorizontally(*child, frame.width());
}
