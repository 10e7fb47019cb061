#include "picture/emf_header.h"

#include "picture/le_fields.h"

namespace tavlin {
namespace {

constexpr uint32_t kHeaderRecord = 1;
constexpr uint32_t kEofRecord = 14;
constexpr uint32_t kSignature = 0x464D4520;  // " EMF"
constexpr size_t kMinHeaderSize = 88;
constexpr int64_t kFrameUnitsPerInch = 2540;

}  // namespace

EmfLayout ReadEmfLayout(std::span<const uint8_t> bytes, const std::string& path) {
  const LeFields f(bytes, "Cannot read enhanced metafile " + path);
  if (f.has(0, 4) && f.u32(0) != kHeaderRecord) f.fail("it is not an enhanced metafile");
  f.need(0, kMinHeaderSize);
  if (f.u32(40) != kSignature) f.fail("it is not an enhanced metafile");
  const uint32_t headerSize = f.u32(4);
  if (headerSize < kMinHeaderSize || headerSize % 4 != 0)
    f.fail("its header has an invalid size");

  // Records: type, size in bytes (a multiple of 4, at least 8), then the payload; the
  // header is the first and the end-of-file record the last.
  EmfLayout layout;
  size_t at = 0;
  for (;;) {
    const uint32_t type = f.u32(at), size = f.u32(at + 4);
    if (size < 8 || size % 4 != 0) f.fail("the record at byte " + std::to_string(at) + " has an invalid size");
    f.need(at, size);
    at += size;
    if (type == kEofRecord) break;
  }
  layout.end = at;

  const int32_t frameLeft = f.s32(24), frameTop = f.s32(28), frameRight = f.s32(32), frameBottom = f.s32(36);
  const int32_t deviceWidth = f.s32(72), deviceHeight = f.s32(76);
  const int32_t millimetresWidth = f.s32(80), millimetresHeight = f.s32(84);
  if (deviceWidth <= 0 || deviceHeight <= 0 || millimetresWidth <= 0 || millimetresHeight <= 0)
    f.fail("its header gives no reference device size");

  const int64_t frameWidth = int64_t(frameRight) - frameLeft, frameHeight = int64_t(frameBottom) - frameTop;
  layout.size = CheckMetafileSize(frameWidth > 0 ? PixelsAt96(frameWidth, kFrameUnitsPerInch) : 0,
                                  frameHeight > 0 ? PixelsAt96(frameHeight, kFrameUnitsPerInch) : 0, f.what());

  // Hundredths of a millimetre to reference-device pixels.
  const double toPixelsX = double(deviceWidth) / (100.0 * millimetresWidth);
  const double toPixelsY = double(deviceHeight) / (100.0 * millimetresHeight);
  layout.boundsLeft = f.s32(8);
  layout.boundsTop = f.s32(12);
  layout.frameLeft = frameLeft * toPixelsX;
  layout.frameTop = frameTop * toPixelsY;
  layout.frameWidth = double(frameWidth) * toPixelsX;
  layout.frameHeight = double(frameHeight) * toPixelsY;
  return layout;
}

}  // namespace tavlin
