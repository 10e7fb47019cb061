#pragma once
// Cairo image surfaces, for the renderers that draw through cairo.
#include <cairo.h>

#include <cstdint>
#include <memory>

#include "screen/bitmap.h"

namespace tavlin {

struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using CairoSurface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

// One pixel of an RGB24 or ARGB32 (premultiplied, when `alpha`) surface on white.
inline ColorRef SurfacePixelOnWhite(uint32_t p, bool alpha) {
  // Premultiplied, so white shows through by exactly 255 - alpha.
  const int clear = alpha ? 255 - int(p >> 24) : 0;
  return ColorRef::fromRgb(uint8_t(((p >> 16) & 0xFF) + clear), uint8_t(((p >> 8) & 0xFF) + clear),
                           uint8_t((p & 0xFF) + clear));
}

}  // namespace tavlin
