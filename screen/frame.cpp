#include "screen/frame.h"

#include <stdexcept>
#include <string>

#include "screen/layout.h"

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
constexpr ScreenLayout kMultiColor4 = {
    PlainOffset, [](int y, int c) { return CellAttributeOffset(4, y, c); }, kMultiColor4Size};
constexpr ScreenLayout kMultiColor2 = {
    PlainOffset, [](int y, int c) { return CellAttributeOffset(2, y, c); }, kMultiColor2Size};

// Paints every byte column: where bit (7 - k) is set, colour `ink`, else `paper`;
// cellColours(y, c, ink, paper) gives the two colours of line y, column c.
template <typename CellColours>
Frame DecodeBitmap(const ScreenBytes& bytes, int base, int (*bitmap)(int, int), CellColours cellColours) {
  Frame frame;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int c = 0; c < kByteColumns; ++c) {
      const uint8_t pixels = ByteAt(bytes, base + bitmap(y, c));
      uint8_t ink = 0, paper = 0;
      cellColours(y, c, ink, paper);
      for (int k = 0; k < 8; ++k) frame.setIndex(8 * c + k, y, (pixels & (0x80 >> k)) ? ink : paper);
    }
  return frame;
}

Frame DecodeScreenAt(const ScreenLayout& layout, const ScreenBytes& bytes, int base) {
  return DecodeBitmap(bytes, base, layout.bitmap, [&](int y, int c, uint8_t& ink, uint8_t& paper) {
    const uint8_t attribute = ByteAt(bytes, base + layout.attribute(y, c));
    ink = uint8_t(InkIndex(attribute));
    paper = uint8_t(PaperIndex(attribute));
  });
}

Frame DecodePlane(const ScreenBytes& bytes, int plane) {
  if (int(bytes.size()) < (plane + 1) * kBitmapSize) return Frame();
  return DecodeBitmap(bytes, plane * kBitmapSize, ScreenOffset, [plane](int, int, uint8_t& ink, uint8_t& paper) {
    ink = ThreeColorInk(plane);
    paper = 0;
  });
}

// Each 512-pixel line: the byte of column c at 0x4000, then the one at 0x6000.
Frame DecodeTimexHires(const ScreenBytes& bytes) {
  Frame frame(kHiresWidth);
  const uint8_t ink = TimexHiresInk(ByteAt(bytes, 2 * kBitmapSize));
  const uint8_t paper = uint8_t(ink ^ 7);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int c = 0; c < 2 * kByteColumns; ++c) {
      const uint8_t pixels = ByteAt(bytes, (c % 2) * kBitmapSize + ScreenOffset(y, c / 2));
      for (int k = 0; k < 8; ++k) frame.setIndex(8 * c + k, y, (pixels & (0x80 >> k)) ? ink : paper);
    }
  return frame;
}

}  // namespace

Frame::Frame(int width) : width_(width), indices_(size_t(width) * kScreenHeight, 0) {}

uint8_t TimexHiresInk(uint8_t port) { return uint8_t(8 | TimexHiresInkOf(port)); }

int FrameCount(ScreenMode mode) {
  switch (mode) {
    case ScreenMode::Normal:
    case ScreenMode::MultiColor:
    case ScreenMode::UlaPlus:
    case ScreenMode::Layer2:
    case ScreenMode::TimexHires:
    case ScreenMode::MultiColor4:
    case ScreenMode::MultiColor2:
      return 1;
    case ScreenMode::GigaScreen:
    case ScreenMode::DoubleMultiColor:
      return 2;
    case ScreenMode::ThreeColor:
      return 3;
  }
  return 1;
}

uint8_t ThreeColorInk(int plane) {
  constexpr uint8_t kBright = 8, kRed = 2, kGreen = 4, kBlue = 1;
  constexpr uint8_t inks[3] = {kBright | kRed, kBright | kGreen, kBright | kBlue};
  return inks[plane];
}

std::vector<Frame> DecodeFrames(ScreenMode mode, const ScreenBytes& bytes) {
  switch (mode) {
    case ScreenMode::Normal:
      return {DecodeScreenAt(kInterleaved, bytes, 0)};
    case ScreenMode::MultiColor:
      return {DecodeScreenAt(kMultiColor, bytes, 0)};
    case ScreenMode::GigaScreen:
      return {DecodeScreenAt(kInterleaved, bytes, 0), DecodeScreenAt(kInterleaved, bytes, kInterleaved.size)};
    case ScreenMode::DoubleMultiColor:
      return {DecodeScreenAt(kMultiColor, bytes, 0), DecodeScreenAt(kMultiColor, bytes, kMultiColor.size)};
    case ScreenMode::ThreeColor:
      return {DecodePlane(bytes, 0), DecodePlane(bytes, 1), DecodePlane(bytes, 2)};
    case ScreenMode::TimexHires:
      return {DecodeTimexHires(bytes)};
    case ScreenMode::MultiColor4:
      return {DecodeScreenAt(kMultiColor4, bytes, 0)};
    case ScreenMode::MultiColor2:
      return {DecodeScreenAt(kMultiColor2, bytes, 0)};
    case ScreenMode::UlaPlus:
    case ScreenMode::Layer2:
      break;
  }
  throw std::invalid_argument("DecodeFrames: " + std::string(ModeInfo(mode).title) +
                              " shows colours of its own palette, not the sixteen (DecodePaletteScreen)");
}

}  // namespace tavlin
