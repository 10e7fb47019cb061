#pragma once
// The pixel size a metafile is rendered at, checked against the limits every
// metafile reader shares.
#include <cstdint>
#include <string>

namespace tavlin {

inline constexpr int64_t kMaxMetafileSide = 32767;
// A tiny file can ask for a huge picture; 64 Mpixels (8192 x 8192) keeps one render
// and its bitmap well inside memory.
inline constexpr int64_t kMaxMetafilePixels = int64_t(1) << 26;

struct MetafileSize {
  int width = 0;
  int height = 0;
};

// `extent` units of which `unitsPerInch` make an inch, at 96 pixels per inch, rounded
// to the nearest pixel (halves away from zero). Both must be positive.
int64_t PixelsAt96(int64_t extent, int64_t unitsPerInch);

// Throws tavlin::Error, beginning with `what` (e.g. "Cannot read metafile x.wmf"),
// when the size is empty or over the limits.
MetafileSize CheckMetafileSize(int64_t width, int64_t height, const std::string& what);

}  // namespace tavlin
