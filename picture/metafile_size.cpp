#include "picture/metafile_size.h"

#include "screen/error.h"

namespace tavlin {

int64_t PixelsAt96(int64_t extent, int64_t unitsPerInch) {
  return (2 * extent * 96 + unitsPerInch) / (2 * unitsPerInch);
}

MetafileSize CheckMetafileSize(int64_t width, int64_t height, const std::string& what) {
  const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
  if (width <= 0 || height <= 0) throw Error(what + ": its picture frame is empty (" + size + ")");
  if (width > kMaxMetafileSide || height > kMaxMetafileSide)
    throw Error(what + ": the picture is " + size + ", more than " + std::to_string(kMaxMetafileSide) +
                " on a side");
  if (width * height > kMaxMetafilePixels)
    throw Error(what + ": the picture is " + size + ", more than " + std::to_string(kMaxMetafilePixels) +
                " pixels in all");
  return {int(width), int(height)};
}

}  // namespace tavlin
