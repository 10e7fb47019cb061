#include "screen/screen_decode.h"

#include <array>

#include "screen/layout.h"
#include "screen/palette.h"
#include "screen/plane.h"

namespace tavlin {

namespace {

// Where one screen of a mode keeps the bitmap byte and the attribute of line y, column c.
struct ScreenLayout {
  int (*bitmap)(int y, int c);
  int (*attribute)(int y, int c);
  int size;
};

constexpr ScreenLayout kInterleaved = {
    ScreenOffset, [](int y, int c) { return AttributeOffset(y / 8, c); }, kScreenSize};
constexpr ScreenLayout kMultiColor = {
    PlainOffset, [](int y, int c) { return kBitmapSize + PlainOffset(y, c); }, kMultiColorSize};

bool BitSet(uint8_t byte, int k) { return (byte & (0x80 >> k)) != 0; }

void DecodeOneScreen(const ScreenLayout& layout, const tbytelist& bytes, Bitmap& out) {
  for (int y = 0; y < kScreenHeight; ++y)
    for (int c = 0; c < kByteColumns; ++c) {
      const uint8_t attribute = bytes.GetByte(layout.attribute(y, c));
      const uint8_t pixels = bytes.GetByte(layout.bitmap(y, c));
      const ColorRef ink = OneScreenColour(InkIndex(attribute)), paper = OneScreenColour(PaperIndex(attribute));
      for (int k = 0; k < 8; ++k) out.setPixel(8 * c + k, y, BitSet(pixels, k) ? ink : paper);
    }
}

// Each pixel mixes the colour its bit picks on the first screen with the one on the second.
void DecodeTwoScreens(const ScreenLayout& layout, const tbytelist& bytes, Bitmap& out) {
  const int second = layout.size;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int c = 0; c < kByteColumns; ++c) {
      const uint8_t a1 = bytes.GetByte(layout.attribute(y, c));
      const uint8_t a2 = bytes.GetByte(second + layout.attribute(y, c));
      const uint8_t p1 = bytes.GetByte(layout.bitmap(y, c));
      const uint8_t p2 = bytes.GetByte(second + layout.bitmap(y, c));
      for (int k = 0; k < 8; ++k) {
        const int i = BitSet(p1, k) ? InkIndex(a1) : PaperIndex(a1);
        const int j = BitSet(p2, k) ? InkIndex(a2) : PaperIndex(a2);
        out.setPixel(8 * c + k, y, TwoScreenColour(i, j));
      }
    }
}

// Red, green and blue planes one after the other; only whole planes are shown.
void DecodeThreeColor(const tbytelist& bytes, Bitmap& out) {
  std::array<Bitmap, 3> planes;
  for (int p = 0; p < 3; ++p) {
    planes[size_t(p)] = Bitmap(kScreenWidth, kScreenHeight);
    planes[size_t(p)].fill(kBlack);
    if (bytes.Count() < (p + 1) * kBitmapSize) continue;
    tbytelist plane;
    const auto first = bytes.Data.begin() + p * kBitmapSize;
    plane.Data.assign(first, first + kBitmapSize);
    UnpackPlane(plane, planes[size_t(p)]);
  }
  const auto on = [&](int p, int x, int y) {
    return planes[size_t(p)].pixel(x, y) != kBlack ? uint8_t(255) : uint8_t(0);
  };
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) out.setPixel(x, y, ColorRef::fromRgb(on(0, x, y), on(1, x, y), on(2, x, y)));
}

}  // namespace

Bitmap DecodeScreen(ScreenMode mode, const tbytelist& bytes) {
  Bitmap out(kScreenWidth, kScreenHeight);
  switch (mode) {
    case ScreenMode::Normal:
      DecodeOneScreen(kInterleaved, bytes, out);
      break;
    case ScreenMode::GigaScreen:
      DecodeTwoScreens(kInterleaved, bytes, out);
      break;
    case ScreenMode::MultiColor:
      DecodeOneScreen(kMultiColor, bytes, out);
      break;
    case ScreenMode::DoubleMultiColor:
      DecodeTwoScreens(kMultiColor, bytes, out);
      break;
    case ScreenMode::ThreeColor:
      DecodeThreeColor(bytes, out);
      break;
  }
  return out;
}

}  // namespace tavlin
