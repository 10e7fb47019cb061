#pragma once
// The marker structure of a JPEG file, walked without decoding, so that the
// decoder is handed only files within the budgets below and truncation is told
// even where the decoder stays silent.
#include <cstdint>
#include <span>

namespace tavlin {

// Work budget: a scan is a pass over the picture's coefficients, so a file of
// many scans costs many decodes of the whole picture. Ordinary progressive files
// have about ten.
inline constexpr int kMaxJpegScans = 100;
// Scans times pixels: a 64-megapixel picture may have 16 scans, a 1-megapixel one 100.
inline constexpr int64_t kMaxJpegScanPixels = (int64_t(64) << 20) * 16;

struct JpegLayout {
  int64_t width = 0, height = 0;  // from the frame header
  int scans = 0;
  // The file ends before its end-of-image marker: inside a segment or a scan's data.
  bool truncated = false;
};

// Throws tavlin::Error "it is not a JPEG file" without a start-of-image marker,
// and when the frame is missing or the file is over a budget, saying which.
JpegLayout ReadJpegLayout(std::span<const uint8_t> file);

}  // namespace tavlin
