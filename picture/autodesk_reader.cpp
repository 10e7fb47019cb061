#include "picture/autodesk_reader.h"

#include <array>
#include <string>

#include "picture/byte_reader.h"
#include "picture/picture_size.h"
#include "base/error.h"

namespace tavlin {

namespace {

constexpr uint16_t kMagic = 0x9119;
constexpr size_t kHeaderSize = 32;
constexpr size_t kPaletteSize = 256 * 3;

// 6-bit palette values widened by bit replication, so 63 gives 255.
uint8_t Widen6(uint8_t v) { return uint8_t(v << 2 | v >> 4); }

}  // namespace

Bitmap ReadAutodesk(std::span<const uint8_t> bytes) {
  const ByteReader file(bytes);
  if (!file.has(0, kHeaderSize) || file.le16(0) != kMagic) throw Error("it is not an Autodesk Animator picture");
  const uint32_t width = file.le16(2), height = file.le16(4);
  const uint8_t bitsPerPixel = file.u8(10), compression = file.u8(11);
  if (bitsPerPixel != 8)
    throw Error("unsupported Autodesk picture of " + std::to_string(bitsPerPixel) + " bits a pixel (8 are read)");
  if (compression != 0) throw Error("unsupported Autodesk compression " + std::to_string(compression));
  CheckPictureSize(width, height);
  const auto pixels = file.bytes(kHeaderSize + kPaletteSize, size_t(width) * height);

  std::array<ColorRef, 256> palette;
  const auto values = file.bytes(kHeaderSize, kPaletteSize);
  for (size_t i = 0; i < 256; ++i) {
    const uint8_t r = values[3 * i], g = values[3 * i + 1], b = values[3 * i + 2];
    if (r > 63 || g > 63 || b > 63) throw Error("the palette holds values above 63");
    palette[i] = ColorRef::fromRgb(Widen6(r), Widen6(g), Widen6(b));
  }

  Bitmap picture{int(width), int(height)};
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) picture.setPixel(int(x), int(y), palette[pixels[size_t(y) * width + x]]);
  return picture;
}

}  // namespace tavlin
