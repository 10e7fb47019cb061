#pragma once
// Renders an SVG document onto a white bitmap, for the metafile readers, which turn
// their files into SVG first.
#include <string>

#include "picture/metafile/drawing/cairo_bitmap.h"
#include "picture/metafile/svg_area.h"

namespace tavlin {

// Draws `area` of `svg` scaled onto a white `width` x `height` RGB24 surface (sides
// already checked); what the document leaves transparent stays white. Throws
// tavlin::Error when the document cannot be rendered.
CairoSurface RenderSvg(const std::string& svg, const SvgArea& area, int width, int height);

}  // namespace tavlin
