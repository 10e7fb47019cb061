#pragma once
// Renders an SVG document onto a white bitmap, for the metafile readers, which turn
// their files into SVG first.
#include <string>

#include "picture/metafile/cairo_bitmap.h"

namespace tavlin {

// A rectangle of the document's user space (its coordinates before any viewBox).
struct SvgArea {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

// Draws `area` of `svg` scaled onto a white `width` x `height` RGB24 surface (sides
// already checked); what the document leaves transparent stays white. Throws
// tavlin::Error when the document cannot be rendered.
CairoSurface RenderSvg(const std::string& svg, const SvgArea& area, int width, int height);

}  // namespace tavlin
