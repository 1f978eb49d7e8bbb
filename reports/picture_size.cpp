/*
 * Shrinks a picture to fit a box but never enlarges it, and never returns a side below one pixel
 * for a picture that had to shrink.
 */
#include "reports/picture_size.h"

#include <algorithm>

PictureSize ThumbnailSize(PictureSize picture, PictureSize box, bool keepAspect)
{
    box = {std::max(1, box.width), std::max(1, box.height)};
    if (box.height >= picture.height && box.width >= picture.width)
        return picture;
    if (!keepAspect || picture.width <= 0 || picture.height <= 0)
        return box;
    const double ratio = static_cast<double>(picture.width) / picture.height;
    if (static_cast<double>(box.width) / box.height >= ratio)
        return {std::max(1, static_cast<int32_t>(box.height * ratio)), box.height};
    // A 400 by 100 picture in a 100 by 100 box becomes 100 by 25.
    return {box.width, std::max(1, static_cast<int32_t>(box.width / ratio))};
}
