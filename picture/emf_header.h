#pragma once
// The frame and record chain of an enhanced metafile, read and checked before any
// library sees the bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "picture/metafile_size.h"

namespace tavlin {

struct EmfLayout {
  // The header's bounds: the inclusive rectangle, in reference-device pixels, that
  // the drawing covers.
  int boundsLeft = 0;
  int boundsTop = 0;
  // The header's frame converted to reference-device pixels: the area the picture shows.
  double frameLeft = 0;
  double frameTop = 0;
  double frameWidth = 0;
  double frameHeight = 0;
  MetafileSize size;  // pixels at 96 per inch
  size_t end = 0;     // just past the end-of-file record
};

// Size rule, matching what Windows shows at 96 pixels per inch: the header's frame,
// in hundredths of a millimetre (2540 to the inch), right minus left and bottom minus
// top, each rounded to the nearest pixel.
// Throws tavlin::Error saying why when the bytes are not an enhanced metafile, are
// truncated or corrupt, or give a size outside the limits.
EmfLayout ReadEmfLayout(std::span<const uint8_t> bytes);

}  // namespace tavlin
