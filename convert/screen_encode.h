#pragma once
// From what a converter chose to a page's bytes: the inverse of DecodeFrames
// (screen/frame.h) for screens built cell by cell.
#include <cstdint>
#include <span>
#include <vector>

#include "screen/screen_bytes.h"
#include "screen/screen_mode.h"

namespace tavlin {

// One screen of a page: an attribute per cell (32 a row; 24 rows of 8x8 cells
// for Normal Screen and GigaScreen, 192 of 8x1 for the MultiColor modes, none
// for a 3-Color plane) and, per pixel row by row, whether it shows the ink.
struct ScreenCells {
  std::vector<uint8_t> attributes;
  std::vector<uint8_t> ink;  // 256 x 192, 0 or 1
};

// The attribute byte of a cell; ink and paper are colour indices 0..15 of the same brightness.
uint8_t AttributeOf(int ink, int paper);

// frames.size() must be FrameCount(mode); throws std::invalid_argument otherwise.
ScreenBytes EncodeScreen(ScreenMode mode, std::span<const ScreenCells> frames);

}  // namespace tavlin
