/*
 * Paints a stored picture centred in its widget. Scaling happens at each paint, so SetPicture need
 * only store the image and request a repaint.
 */
#include "app/main_window/picture_view.h"

#include <QPainter>

TPictureView::TPictureView(QWidget* parent) : QWidget(parent) {}

void TPictureView::SetPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void TPictureView::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    const QSize size = picture_.size().scaled(this->size(), Qt::KeepAspectRatio);
    // A 200 by 100 picture in a 100 by 100 widget becomes 100 by 50, starting at y = 25.
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture_);
}
