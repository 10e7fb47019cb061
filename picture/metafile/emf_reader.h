#pragma once
// Enhanced metafiles (.emf), rendered at the size of their frame onto white.
#include <cstdint>
#include <span>

#include <vector>

#include "picture/decode_notes.h"
#include "picture/metafile/cairo_bitmap.h"
#include "picture/metafile/svg_raster.h"
#include "picture/metafile_size.h"
#include "screen/bitmap.h"

namespace tavlin {

// The size rule is ReadEmfLayout's (picture/emf_header.h). Throws tavlin::Error saying
// why when the bytes are not such a file, are truncated or corrupt, or are too big, or
// when drawing it is over the budgets of picture/metafile/bounded_render.h. What the
// libraries say goes to the notes' library messages.
Bitmap RenderEmf(std::span<const uint8_t> bytes, DecodeNotes& notes);

// In the metafile renderer: the EMF RenderEmf prepared, turned into SVG (its user
// units `scale` bitmap pixels each), and `area` of it drawn onto a `size` surface.
// Throws tavlin::Error when the converter or the SVG renderer refuses it.
CairoSurface DrawEmf(std::vector<uint8_t>& emf, const SvgArea& area, double scale, MetafileSize size);

}  // namespace tavlin
