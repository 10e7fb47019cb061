#pragma once
// The pixel size a metafile is rendered at.
#include <cstdint>

namespace tavlin {

struct MetafileSize {
  int width = 0;
  int height = 0;
};

// `extent` units of which `unitsPerInch` make an inch, at 96 pixels per inch, rounded
// to the nearest pixel (halves up). Both must be positive.
int64_t PixelsAt96(int64_t extent, int64_t unitsPerInch);

// The size once CheckPictureSize (picture/picture_size.h) has accepted it.
MetafileSize CheckedMetafileSize(int64_t width, int64_t height);

}  // namespace tavlin
