#include "picture/emf_header.h"

#include <string>

#include "picture/byte_reader.h"
#include "base/error.h"

namespace tavlin {
namespace {

constexpr uint32_t kHeaderRecord = 1;
constexpr uint32_t kEofRecord = 14;
constexpr uint32_t kSignature = 0x464D4520;  // " EMF"
constexpr size_t kMinHeaderSize = 88;
constexpr int64_t kFrameUnitsPerInch = 2540;
constexpr double kMinPixelsPerMillimetre = 0.1;
constexpr double kMaxPixelsPerMillimetre = 1000;

int32_t S32(const ByteReader& f, size_t at) { return int32_t(f.le32(at)); }

}  // namespace

EmfLayout ReadEmfLayout(std::span<const uint8_t> bytes) {
  const ByteReader f(bytes);
  if (f.has(0, 4) && f.le32(0) != kHeaderRecord) throw Error("it is not an enhanced metafile");
  f.need(0, kMinHeaderSize);
  if (f.le32(40) != kSignature) throw Error("it is not an enhanced metafile");
  const uint32_t headerSize = f.le32(4);
  if (headerSize < kMinHeaderSize || headerSize % 4 != 0)
    throw Error("its header has an invalid size");

  // Records: type, size in bytes (a multiple of 4, at least 8), then the payload; the
  // header is the first and the end-of-file record the last.
  EmfLayout layout;
  size_t at = 0;
  for (;;) {
    const uint32_t type = f.le32(at), size = f.le32(at + 4);
    if (size < 8 || size % 4 != 0) throw Error("the record at byte " + std::to_string(at) + " has an invalid size");
    f.need(at, size);
    at += size;
    if (type == kEofRecord) break;
  }
  layout.end = at;

  const int32_t frameLeft = S32(f, 24), frameTop = S32(f, 28), frameRight = S32(f, 32), frameBottom = S32(f, 36);
  const int32_t deviceWidth = S32(f, 72), deviceHeight = S32(f, 76);
  const int32_t millimetresWidth = S32(f, 80), millimetresHeight = S32(f, 84);
  if (deviceWidth <= 0 || deviceHeight <= 0 || millimetresWidth <= 0 || millimetresHeight <= 0)
    throw Error("its header gives no reference device size");
  // Screens have 3 to 6 pixels a millimetre and printers up to about 100; far outside
  // that the scale between the drawing and the bitmap becomes absurd.
  const auto plausible = [](double pixelsPerMillimetre) {
    return pixelsPerMillimetre >= kMinPixelsPerMillimetre && pixelsPerMillimetre <= kMaxPixelsPerMillimetre;
  };
  if (!plausible(double(deviceWidth) / millimetresWidth) || !plausible(double(deviceHeight) / millimetresHeight))
    throw Error("its reference device of " + std::to_string(deviceWidth) + "x" + std::to_string(deviceHeight) +
                " pixels on " + std::to_string(millimetresWidth) + "x" + std::to_string(millimetresHeight) +
                " mm is implausible");

  const int64_t frameWidth = int64_t(frameRight) - frameLeft, frameHeight = int64_t(frameBottom) - frameTop;
  layout.size = CheckedMetafileSize(frameWidth > 0 ? PixelsAt96(frameWidth, kFrameUnitsPerInch) : 0,
                                    frameHeight > 0 ? PixelsAt96(frameHeight, kFrameUnitsPerInch) : 0);

  // Hundredths of a millimetre to reference-device pixels.
  const double toPixelsX = double(deviceWidth) / (100.0 * millimetresWidth);
  const double toPixelsY = double(deviceHeight) / (100.0 * millimetresHeight);
  layout.boundsLeft = S32(f, 8);
  layout.boundsTop = S32(f, 12);
  layout.frameLeft = frameLeft * toPixelsX;
  layout.frameTop = frameTop * toPixelsY;
  layout.frameWidth = double(frameWidth) * toPixelsX;
  layout.frameHeight = double(frameHeight) * toPixelsY;
  return layout;
}

}  // namespace tavlin
