#pragma once
// Cairo image surfaces to bitmaps, for the renderers that draw through cairo.
#include <cairo.h>

#include <memory>

#include "screen/bitmap.h"

namespace tavlin {

struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using CairoSurface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

// The surface's picture on a white bitmap of its size: transparent parts white.
// The surface is an RGB24 or ARGB32 (premultiplied) image surface.
Bitmap BitmapFromSurface(cairo_surface_t* surface);

}  // namespace tavlin
