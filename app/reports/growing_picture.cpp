/*
 * Keeps a white image that may be taller than the part in use, and grows it by copying the used
 * rows into a larger one.
 */
#include "app/reports/growing_picture.h"

#include <QPainter>

#include <algorithm>
#include <new>

QImage GrowingPicture::Allocate(int height)
{
    QImage image = allocate_(QSize(image_.width(), height));
    if (!image.isNull())
        image.fill(Qt::white);
    return image;
}

void GrowingPicture::Reset(QSize size)
{
    QImage image = allocate_(size);
    if (image.isNull())
        throw std::bad_alloc();
    image.fill(Qt::white);
    image_ = std::move(image);
    height_ = size.height();
}

bool GrowingPicture::GrowTo(int height)
{
    if (height <= height_)
        return true;
    if (height > image_.height()) {
        // From 600 rows, a request for 700 first tries 1200 and falls back to 700.
        QImage larger = Allocate(std::max(height, image_.height() * 2));
        if (larger.isNull())
            larger = Allocate(height);
        if (larger.isNull())
            return false;
        // The temporary painter ends with this statement, before the image is moved.
        QPainter(&larger).drawImage(0, 0, image_, 0, 0, image_.width(), height_);
        image_ = std::move(larger);
    }
    height_ = height;
    return true;
}
