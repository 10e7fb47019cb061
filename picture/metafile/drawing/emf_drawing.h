#pragma once
// The metafile renderer's drawing of an enhanced metafile: libemf2svg turns it into
// SVG, which librsvg draws.
#include <cstdint>
#include <vector>

#include "picture/metafile/drawing/cairo_bitmap.h"
#include "picture/metafile/svg_area.h"
#include "picture/metafile_size.h"

namespace tavlin {

// The EMF RenderEmf (picture/metafile/emf_reader.h) prepared, turned into SVG (its user
// units `scale` bitmap pixels each), and `area` of it drawn onto a `size` surface.
// Throws tavlin::Error when the converter or the SVG renderer refuses it.
CairoSurface DrawEmf(std::vector<uint8_t>& emf, const SvgArea& area, double scale, MetafileSize size);

}  // namespace tavlin
