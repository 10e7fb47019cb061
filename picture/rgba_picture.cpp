#include "picture/rgba_picture.h"

#include <algorithm>


namespace tavlin {

Bitmap DrawOnWhite(const RgbaPicture& picture) {
  const bool unsetAlpha =
      std::all_of(picture.pixels.begin(), picture.pixels.end(), [](uint32_t p) { return p >> 24 == 0; });
  Bitmap bitmap(picture.width, picture.height);
  size_t i = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x, ++i) {
      const uint32_t p = picture.pixels[i];
      const uint8_t a = unsetAlpha ? 255 : uint8_t(p >> 24);
      bitmap.setPixel(x, y, OverWhite(uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), a));
    }
  return bitmap;
}

}  // namespace tavlin
