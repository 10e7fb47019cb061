#pragma once
// The metafile renderer's drawing of a Windows metafile, through libwmf.
#include <cstdint>
#include <vector>

#include "picture/metafile/drawing/cairo_bitmap.h"
#include "picture/metafile_size.h"

namespace tavlin {

// Plays the metafile RenderWmf (picture/metafile/wmf_reader.h) prepared onto a `size`
// surface. Throws tavlin::Error when the library refuses it.
CairoSurface PlayWmf(std::vector<uint8_t>& metafile, MetafileSize size);

}  // namespace tavlin
