#include "picture/metafile/cairo_bitmap.h"

#include <cstddef>
#include <cstdint>

namespace tavlin {

Bitmap BitmapFromSurface(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
  const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < width; ++x) {
      const uint32_t p = row[x];
      // Premultiplied, so white shows through by exactly 255 - alpha.
      const int clear = alpha ? 255 - int(p >> 24) : 0;
      bitmap.setPixel(x, y,
                      ColorRef::fromRgb(uint8_t(((p >> 16) & 0xFF) + clear), uint8_t(((p >> 8) & 0xFF) + clear),
                                        uint8_t((p & 0xFF) + clear)));
    }
  }
  return bitmap;
}

}  // namespace tavlin
