// How a picture is scaled into a bounded box, for the thumbnails of the
// windows and for the logo a pedigree page places before it loads it.
#pragma once

#include <cstdint>

struct PictureSize {
    int32_t width = 0;
    int32_t height = 0;

    bool operator==(const PictureSize&) const = default;
};

// A picture that fits the box keeps its size; a larger one is scaled into
// the box, keeping its proportions when `keepAspect` (at least one pixel
// across), else to exactly the box. Boxes below one pixel count as one.
PictureSize ThumbnailSize(PictureSize picture, PictureSize box, bool keepAspect);
