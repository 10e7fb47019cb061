#include "picture/wmf_header.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "picture/byte_reader.h"
#include "picture/wmf_records.h"
#include "base/error.h"

namespace tavlin {
namespace {

using namespace wmf;

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr size_t kPlaceableSize = 22;

struct Point {
  int x = 0;
  int y = 0;
};

int16_t S16(const ByteReader& f, size_t at) { return int16_t(f.le16(at)); }

void CheckHeader(const ByteReader& f, size_t at) {
  // The type word tells a short file of another kind from a metafile cut short.
  if (f.has(at, 2) && f.le16(at) != 1 && f.le16(at) != 2) throw Error("it is not a Windows metafile");
  f.need(at, kWmfHeaderSize);
  const uint16_t type = f.le16(at), headerWords = f.le16(at + 2), version = f.le16(at + 4);
  if ((type != 1 && type != 2) || headerWords != kWmfHeaderSize / 2 || (version != 0x0100 && version != 0x0300))
    throw Error("it is not a Windows metafile");
}

}  // namespace

WmfLayout ReadWmfLayout(std::span<const uint8_t> bytes) {
  const ByteReader f(bytes);
  WmfLayout layout;
  f.need(0, 4);
  if (f.le32(0) == kPlaceableKey) {
    f.need(0, kPlaceableSize);
    layout.placeable = true;
    layout.headerAt = kPlaceableSize;
  }
  CheckHeader(f, layout.headerAt);

  // Each record: its size in words (at least 3: the size and the function), the
  // function, then the parameters; the chain ends with the end-of-file record.
  std::optional<Point> origin, extent;
  size_t at = layout.headerAt + kWmfHeaderSize;
  for (;;) {
    const uint32_t words = f.le32(at);
    const uint16_t function = f.le16(at + 4);
    if (words < 3) throw Error("the record at byte " + std::to_string(at) + " has an invalid size");
    if (words > (f.size() - at) / 2) throw Error("the file is truncated");
    layout.largestRecord = std::max(layout.largestRecord, words);
    if (function == kEof) {
      layout.end = at + size_t(words) * 2;
      break;
    }
    if (words >= 5 && (function == kSetWindowOrg || function == kSetWindowExt)) {
      const Point p{S16(f, at + 8), S16(f, at + 6)};  // stored y first
      std::optional<Point>& slot = function == kSetWindowOrg ? origin : extent;
      if (!slot) slot = p;
    }
    at += size_t(words) * 2;
  }

  int64_t width = 0, height = 0;
  if (layout.placeable) {
    const int left = S16(f, 6), top = S16(f, 8), right = S16(f, 10), bottom = S16(f, 12);
    const uint16_t inch = f.le16(14);
    if (inch == 0) throw Error("its placeable header gives 0 units per inch");
    // The bounds become a window extent, which a record holds in 16 bits.
    if (std::abs(right - left) > INT16_MAX || std::abs(bottom - top) > INT16_MAX)
      throw Error("its placeable bounds span more than 32767 units");
    layout.windowLeft = left;
    layout.windowTop = top;
    layout.windowWidth = right - left;
    layout.windowHeight = bottom - top;
    width = PixelsAt96(std::abs(layout.windowWidth), inch);
    height = PixelsAt96(std::abs(layout.windowHeight), inch);
  } else {
    if (!extent) throw Error("it is a plain metafile that sets no window extent, so it has no picture size");
    layout.windowLeft = origin ? origin->x : 0;
    layout.windowTop = origin ? origin->y : 0;
    layout.windowWidth = extent->x;
    layout.windowHeight = extent->y;
    width = std::abs(extent->x);
    height = std::abs(extent->y);
  }
  layout.size = CheckedMetafileSize(width, height);
  return layout;
}

}  // namespace tavlin
