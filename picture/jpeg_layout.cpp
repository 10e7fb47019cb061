#include "picture/jpeg_layout.h"

#include <string>

#include "picture/picture_size.h"
#include "base/error.h"

namespace tavlin {

namespace {

constexpr uint8_t kSoi = 0xD8, kEoi = 0xD9, kSos = 0xDA;

bool IsFrame(uint8_t m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }
// Markers without a length: the restart markers and TEM.
bool IsStandalone(uint8_t m) { return (m >= 0xD0 && m <= 0xD7) || m == 0x01; }

void CheckScanBudget(const JpegLayout& layout) {
  if (layout.scans > kMaxJpegScans)
    throw Error("the JPEG file has more than " + std::to_string(kMaxJpegScans) +
                " scans, over the decoding budget (ordinary files have about ten)");
  if (layout.width * layout.height * layout.scans > kMaxJpegScanPixels)
    throw Error("the JPEG file's " + std::to_string(layout.scans) + " scans of " + std::to_string(layout.width) + "x" +
                std::to_string(layout.height) + " pixels are over the decoding budget of " +
                std::to_string(kMaxJpegScanPixels >> 20) + " megapixel-scans");
}

}  // namespace

JpegLayout ReadJpegLayout(std::span<const uint8_t> f) {
  const size_t n = f.size();
  if (n < 2 || f[0] != 0xFF || f[1] != kSoi) throw Error("it is not a JPEG file (it does not start with FF D8)");
  JpegLayout layout;
  bool frame = false;
  size_t at = 2;
  while (true) {
    // Stray bytes before a marker are passed over, as the decoder does (it warns
    // of them); markers may be preceded by any number of FF fill bytes.
    while (at < n && f[at] != 0xFF) ++at;
    while (at < n && f[at] == 0xFF) ++at;
    if (at >= n) {
      layout.truncated = true;
      break;
    }
    const uint8_t marker = f[at++];
    if (marker == kEoi) break;
    if (IsStandalone(marker)) continue;
    if (at + 2 > n) {
      layout.truncated = true;
      break;
    }
    const size_t length = size_t(f[at]) << 8 | f[at + 1];
    if (length < 2) throw Error("the JPEG data is damaged: a segment of length " + std::to_string(length));
    if (at + length > n) {
      layout.truncated = true;
      break;
    }
    if (IsFrame(marker) && length >= 7) {
      layout.height = int64_t(f[at + 3]) << 8 | f[at + 4];
      layout.width = int64_t(f[at + 5]) << 8 | f[at + 6];
      CheckPictureSize(layout.width, layout.height);
      frame = true;
    }
    at += length;
    if (marker != kSos) continue;
    ++layout.scans;
    CheckScanBudget(layout);
    // The scan's entropy-coded data runs to the next marker other than a restart;
    // FF 00 is a stuffed data byte.
    while (at + 1 < n && !(f[at] == 0xFF && f[at + 1] != 0x00 && !(f[at + 1] >= 0xD0 && f[at + 1] <= 0xD7))) ++at;
    if (at + 1 >= n) {
      layout.truncated = true;
      break;
    }
  }
  if (!frame)
    throw Error(layout.truncated ? "the file ends before the JPEG's frame header"
                                 : "the JPEG file holds no picture (it has no frame header)");
  return layout;
}

}  // namespace tavlin
