#include "picture/metafile_size.h"

#include "picture/picture_size.h"

namespace tavlin {

int64_t PixelsAt96(int64_t extent, int64_t unitsPerInch) {
  return (2 * extent * 96 + unitsPerInch) / (2 * unitsPerInch);
}

MetafileSize CheckedMetafileSize(int64_t width, int64_t height) {
  CheckPictureSize(width, height);
  return {int(width), int(height)};
}

}  // namespace tavlin
