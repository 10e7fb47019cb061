#include "convert/screen_encode.h"

#include <stdexcept>

#include "screen/frame.h"
#include "screen/layout.h"

namespace tavlin {

uint8_t AttributeOf(int ink, int paper) {
  return uint8_t((ink & 7) | (paper & 7) << 3 | ((ink | paper) & 8 ? 0x40 : 0));
}

ScreenBytes EncodeScreen(ScreenMode mode, std::span<const ScreenCells> frames) {
  if (int(frames.size()) != FrameCount(mode)) throw std::invalid_argument("EncodeScreen: wrong number of frames");
  const bool multicolor = mode == ScreenMode::MultiColor || mode == ScreenMode::DoubleMultiColor;
  const int frameSize = mode == ScreenMode::ThreeColor ? kBitmapSize : multicolor ? kMultiColorSize : kScreenSize;
  std::vector<uint8_t> bytes(size_t(frameSize) * frames.size(), 0);
  for (size_t f = 0; f < frames.size(); ++f) {
    uint8_t* base = bytes.data() + f * size_t(frameSize);
    const ScreenCells& cells = frames[f];
    for (int y = 0; y < kScreenHeight; ++y)
      for (int c = 0; c < kByteColumns; ++c) {
        uint8_t pixels = 0;
        for (int k = 0; k < 8; ++k)
          if (cells.ink[size_t(y) * kScreenWidth + size_t(8 * c + k)]) pixels |= uint8_t(0x80 >> k);
        base[multicolor ? PlainOffset(y, c) : ScreenOffset(y, c)] = pixels;
        if (mode == ScreenMode::ThreeColor) continue;
        if (multicolor)
          base[kBitmapSize + PlainOffset(y, c)] = cells.attributes[size_t(32 * y + c)];
        else if (y % 8 == 0)
          base[AttributeOffset(y / 8, c)] = cells.attributes[size_t(32 * (y / 8) + c)];
      }
  }
  ScreenBytes list;
  list = std::move(bytes);
  return list;
}

}  // namespace tavlin
