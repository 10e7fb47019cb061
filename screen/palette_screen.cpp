#include "screen/palette_screen.h"

#include <algorithm>
#include <stdexcept>

#include "screen/layout.h"

namespace tavlin {

bool HasOwnPalette(ScreenMode mode) { return mode == ScreenMode::UlaPlus || mode == ScreenMode::Layer2; }

ColorRef UlaPlusColour(uint8_t grb) {
  const int blue = grb & 3;
  return ColorRef::fromRgb(ExpandThreeBits(grb >> 2 & 7), ExpandThreeBits(grb >> 5 & 7),
                           ExpandThreeBits(blue << 1 | (blue != 0 ? 1 : 0)));
}

int UlaPlusInkEntry(uint8_t attribute) { return (attribute >> 6) * 16 + (attribute & 7); }

int UlaPlusPaperEntry(uint8_t attribute) { return (attribute >> 6) * 16 + 8 + (attribute >> 3 & 7); }

ColorRef Layer2Colour(uint16_t rgb9) {
  return ColorRef::fromRgb(ExpandThreeBits(rgb9 >> 6 & 7), ExpandThreeBits(rgb9 >> 3 & 7), ExpandThreeBits(rgb9 & 7));
}

uint16_t Layer2Entry(std::span<const uint8_t> palette, int index) {
  const auto at = [&](size_t i) { return i < palette.size() ? palette[i] : uint8_t(0); };
  return uint16_t(at(size_t(2 * index)) << 1 | (at(size_t(2 * index + 1)) & 1));
}

const std::array<uint8_t, 512>& Layer2DefaultPalette() {
  static const std::array<uint8_t, 512> palette = [] {
    std::array<uint8_t, 512> p{};
    for (int i = 0; i < 256; ++i) {
      p[size_t(2 * i)] = uint8_t(i);
      p[size_t(2 * i + 1)] = (i & 3) != 0 ? 1 : 0;
    }
    return p;
  }();
  return palette;
}

int Layer2ListSize(int64_t available) { return available <= kLayer2PixelsSize ? kLayer2PixelsSize : kLayer2Size; }

Bitmap DecodePaletteScreen(ScreenMode mode, const ScreenBytes& bytes) {
  Bitmap picture(kScreenWidth, kScreenHeight);
  if (mode == ScreenMode::UlaPlus) {
    for (int y = 0; y < kScreenHeight; ++y)
      for (int c = 0; c < kByteColumns; ++c) {
        const uint8_t pixels = ByteAt(bytes, ScreenOffset(y, c));
        const uint8_t attribute = ByteAt(bytes, AttributeOffset(y / 8, c));
        const ColorRef ink = UlaPlusColour(ByteAt(bytes, kScreenSize + UlaPlusInkEntry(attribute)));
        const ColorRef paper = UlaPlusColour(ByteAt(bytes, kScreenSize + UlaPlusPaperEntry(attribute)));
        for (int k = 0; k < 8; ++k) picture.setPixel(8 * c + k, y, (pixels & (0x80 >> k)) ? ink : paper);
      }
    return picture;
  }
  if (mode == ScreenMode::Layer2) {
    const bool ownPalette = int(bytes.size()) > kLayer2PixelsSize;
    const std::span<const uint8_t> palette =
        ownPalette ? std::span<const uint8_t>(bytes).first(kLayer2PaletteSize) : Layer2DefaultPalette();
    const int pixels = ownPalette ? kLayer2PaletteSize : 0;
    std::array<ColorRef, 256> colours;
    for (int i = 0; i < 256; ++i) colours[size_t(i)] = Layer2Colour(Layer2Entry(palette, i));
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        picture.setPixel(x, y, colours[ByteAt(bytes, pixels + y * kScreenWidth + x)]);
    return picture;
  }
  throw std::invalid_argument("DecodePaletteScreen: the mode has no palette of its own");
}

}  // namespace tavlin
