// The pedigree window's picture: white, as wide as the window, and taller
// while the notes of an annotated pedigree are written below the chart.
// Room is taken ahead in steps so that a long list of notes does not copy
// the picture once for each line; Height() is what the window shows.
#pragma once

#include "app/reports/pedigree_picture.h"

#include <QImage>
#include <QSize>

class GrowingPicture {
public:
    explicit GrowingPicture(PictureAllocator allocate = AllocatePicture) : allocate_(std::move(allocate)) {}

    // A white picture of `size`. Out of resources, it throws std::bad_alloc.
    void Reset(QSize size);
    // Makes the picture at least `height` rows high; false when out of
    // resources, with the picture as it was.
    bool GrowTo(int height);

    QImage& Image() { return image_; } // may hold rows below Height()
    int Width() const { return image_.width(); }
    int Height() const { return height_; }
    // A copy of the rows shown.
    QImage Shown() const { return image_.copy(0, 0, image_.width(), height_); }

private:
    QImage Allocate(int height);

    PictureAllocator allocate_;
    QImage image_;
    int height_ = 0;
};
