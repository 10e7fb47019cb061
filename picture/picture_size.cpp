#include "picture/picture_size.h"

#include <string>

#include "base/error.h"

namespace tavlin {

void CheckPictureSize(int64_t width, int64_t height) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  if (width <= 0 || height <= 0) throw Error("the picture has no pixels (" + size + ")");
  if (width > kMaxPictureSide || height > kMaxPictureSide)
    throw Error("the picture is " + size + " pixels; pictures wider or higher than " + std::to_string(kMaxPictureSide) +
                " pixels cannot be loaded");
  if (width * height > kMaxPicturePixels)
    throw Error("the picture is " + size + " pixels; pictures of more than " + std::to_string(kMaxPicturePixels >> 20) +
                " megapixels cannot be loaded");
}

}  // namespace tavlin
