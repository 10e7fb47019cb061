#pragma once
// The frame and record chain of a Windows metafile, read and checked before any
// library sees the bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "picture/metafile_size.h"

namespace tavlin {

// The metafile header's bytes, which the records follow.
inline constexpr size_t kWmfHeaderSize = 18;

struct WmfLayout {
  bool placeable = false;
  // The window of logical units the picture shows: the placeable header's bounds,
  // or the plain metafile's own window origin and extent.
  int windowLeft = 0;
  int windowTop = 0;
  int windowWidth = 0;   // negative when the picture is mirrored
  int windowHeight = 0;
  MetafileSize size;     // pixels at 96 per inch
  size_t headerAt = 0;   // the metafile header: after the placeable header, if any
  size_t end = 0;        // just past the end-of-file record
  uint32_t largestRecord = 0;  // in 16-bit words
};

// Size rule, matching what Windows shows at 96 pixels per inch:
// - placeable: the bounds at the header's units per inch, each side rounded to the
//   nearest pixel;
// - plain: one logical unit is one pixel (as under MM_TEXT on a 96 ppi screen), so the
//   first window extent the file sets is its size; a plain metafile that sets none
//   has no size and is refused.
// Throws tavlin::Error saying why when the bytes are not a metafile, are truncated or
// corrupt, or give a size outside the limits.
WmfLayout ReadWmfLayout(std::span<const uint8_t> bytes);

}  // namespace tavlin
