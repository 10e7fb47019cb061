#pragma once
// What the display shows for one screen of a page: a 256x192 picture of
// Spectrum colour indices 0..15 (512x192 in Timex hi-res). A page's bytes give
// one frame (Normal Screen, the MultiColor modes, Timex hi-res), two shown in
// turn (GigaScreen, Double MultiColor) or three (3-Color: each plane's bitmap
// in its own bright ink on black).
#include <cstdint>
#include <vector>

#include "screen/screen_bytes.h"
#include "screen/screen_mode.h"

namespace tavlin {

class Frame {
 public:
  explicit Frame(int width = 256);  // 192 lines, every pixel colour 0 (black)

  int width() const { return width_; }

  // (x, y) must lie inside the screen.
  uint8_t index(int x, int y) const { return indices_[offset(x, y)]; }
  void setIndex(int x, int y, uint8_t colour) { indices_[offset(x, y)] = colour; }

  friend bool operator==(const Frame&, const Frame&) = default;

 private:
  size_t offset(int x, int y) const { return size_t(y) * size_t(width_) + size_t(x); }

  int width_;
  std::vector<uint8_t> indices_;  // row by row from the top
};

// 1, 2 or 3.
int FrameCount(ScreenMode mode);

// The hi-res ink of a Timex screen mode port value (bits 3-5, shown bright);
// the paper is its complement.
uint8_t TimexHiresInk(uint8_t port);

// The ink of 3-Color frame `plane` (0 red, 1 green, 2 blue): bright red, bright green, bright blue.
uint8_t ThreeColorInk(int plane);

// The modes of the sixteen Spectrum colours (not HasOwnPalette: std::invalid_argument).
// Bytes past the list's end read as 0; flash plays no part. A 3-Color plane the
// list does not hold completely is black everywhere.
std::vector<Frame> DecodeFrames(ScreenMode mode, const ScreenBytes& bytes);

}  // namespace tavlin
