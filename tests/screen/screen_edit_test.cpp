/*
 * Checks the edits a pencil, a swap and a clear make directly in raw screen bytes. Each test fills
 * a screen with repeatable noise, edits one pixel or cell, and then reads the result back, both
 * through the matching getter and through the decoder. That way the editing code and the decoder
 * must agree on where a pixel lives. Comparing with a copy made beforehand shows that other bytes
 * stay as they were.
 */
#include "screen/screen_edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <vector>

#include "screen/frame.h"
#include "screen/kept_cells.h"
#include "screen/layout.h"
#include "screen/screen_decode.h"
#include "support/changed_bytes.h"

namespace tavlin {
namespace {

constexpr ScreenMode kAttributeModes[] = {ScreenMode::Normal,           ScreenMode::GigaScreen,
                                          ScreenMode::MultiColor,       ScreenMode::DoubleMultiColor,
                                          ScreenMode::MultiColor4,      ScreenMode::MultiColor2};

ScreenBytes Noise(ScreenMode mode, unsigned seed) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(seed);
  ScreenBytes bytes;
  for (int i = 0; i < ModeInfo(mode).rawSize; ++i) bytes.push_back(uint8_t(random()));
  return bytes;
}

// A pixel set to ink shows the cell's ink in its frame, paper the paper, and
// each changes one bit of one byte, the cell's own.
TEST(ScreenEdit, PencilSetsOnePixelOfItsFrameAndShowsItsCellsColours) {
  for (const ScreenMode mode : kAttributeModes) {
    const int frames = CellGridOf(mode).frames;
    // The two opposite corners, the last pixel of the first cell in its row, and one in the middle
    // of the screen.
    for (const auto& [x, y] : {std::pair{0, 0}, {7, 1}, {130, 67}, {255, 191}}) {
      for (int frame = 0; frame < frames; ++frame) {
        ScreenBytes bytes = Noise(mode, unsigned(x + y));
        const ScreenBytes before = bytes;
        const CellPlace cell = CellOfPixel(mode, x, y);
        // Read before the edit: the pencil changes bitmap bits only, so this attribute stays valid
        // for both passes.
        const uint8_t attribute = CellAttribute(mode, bytes, frame, cell);
        for (const bool ink : {true, false}) {
          SetPixelInk(mode, bytes, frame, x, y, ink);
          EXPECT_EQ(PixelInk(mode, bytes, frame, x, y), ink);
          const uint8_t shown = DecodeFrames(mode, bytes)[size_t(frame)].index(x, y);
          EXPECT_EQ(shown, ink ? InkIndex(attribute) : PaperIndex(attribute)) << ModeInfo(mode).title;
        }
        const std::vector<size_t> changed = test::ChangedBytes(before, bytes);
        // The last pass sets paper, so nothing differs from the copy if the noise already had
        // paper there; otherwise one byte does.
        ASSERT_LE(changed.size(), 1u);
        const std::vector<int> offsets = CellByteOffsets(mode, frame, cell.row, cell.column);
        for (const size_t at : changed) EXPECT_NE(std::find(offsets.begin(), offsets.end(), int(at)), offsets.end());
      }
    }
  }
}

// Swap gives other bytes that show the same picture; clear shows paper only.
TEST(ScreenEdit, SwapKeepsTheCellsLookAndClearLeavesPaper) {
  for (const ScreenMode mode : kAttributeModes) {
    const int frames = CellGridOf(mode).frames;
    for (int frame = 0; frame < frames; ++frame) {
      ScreenBytes bytes = Noise(mode, 7);
      const CellPlace cell = CellOfPixel(mode, 100, 50);
      // Ink and paper must differ here, or swapping them would leave the attribute as it was.
      const uint8_t attribute = MakeAttribute(1, 6, true, true);
      SetCellAttribute(mode, bytes, frame, cell, attribute);
      const ScreenBytes before = bytes;
      SwapCell(mode, bytes, frame, cell);
      EXPECT_NE(bytes, before) << ModeInfo(mode).title;
      EXPECT_EQ(CellAttribute(mode, bytes, frame, cell), MakeAttribute(6, 1, true, true));
      // Swapping inverts the bits and exchanges the colours, and the two changes cancel out in the
      // picture.
      EXPECT_TRUE(DecodeScreen(mode, bytes) == DecodeScreen(mode, before)) << ModeInfo(mode).title;
      ClearCell(mode, bytes, frame, cell);
      const int height = CellGridOf(mode).cellHeight;
      // Pixel (100, 50) is in column 12, x 96 to 103. The lines depend on the mode: with cells 8
      // high, row 6 covers 48 to 55.
      for (int y = cell.row * height; y < (cell.row + 1) * height; ++y)
        for (int x = 96; x < 104; ++x) ASSERT_FALSE(PixelInk(mode, bytes, frame, x, y));
      // x 104 starts the next cell, which the clear must leave alone.
      EXPECT_TRUE(PixelInk(mode, bytes, frame, 104, 50) == PixelInk(mode, before, frame, 104, 50));
    }
  }
}

TEST(ScreenEdit, ThreeColorPencilPaintsAllThreePlanes) {
  ScreenBytes bytes = Noise(ScreenMode::ThreeColor, 3);
  for (int colour = 0; colour < 8; ++colour) {
    SetThreeColorPixel(bytes, 9, 70, colour);
    EXPECT_EQ(ThreeColorPixel(bytes, 9, 70), colour);
    const std::vector<Frame> planes = DecodeFrames(ScreenMode::ThreeColor, bytes);
    // The bits of a colour number aren't in plane order: 1 is blue, 2 is red and 4 is green.
    // Colour 6 thus sets the first two planes and clears the third.
    EXPECT_EQ(planes[0].index(9, 70) != 0, (colour & 2) != 0);  // red
    EXPECT_EQ(planes[1].index(9, 70) != 0, (colour & 4) != 0);  // green
    EXPECT_EQ(planes[2].index(9, 70) != 0, (colour & 1) != 0);  // blue
  }
  // Row 8 and column 1 hold pixel (9, 70), since 70 / 8 = 8 and 9 / 8 = 1. The loop left it at
  // colour 7, so there is something to clear.
  ClearCell(ScreenMode::ThreeColor, bytes, 0, {8, 1});
  EXPECT_EQ(ThreeColorPixel(bytes, 9, 70), 0);
  EXPECT_THROW(CellAttribute(ScreenMode::ThreeColor, bytes, 0, {0, 0}), std::invalid_argument);
}

TEST(ScreenEdit, RefusesAShortScreenAndAPixelOffTheScreen) {
  std::vector<uint8_t> shortScreen(100);
  EXPECT_THROW(SetPixelInk(ScreenMode::Normal, shortScreen, 0, 0, 0, true), std::invalid_argument);
  std::vector<uint8_t> screen(size_t(ModeInfo(ScreenMode::Normal).rawSize));
  EXPECT_THROW(SetPixelInk(ScreenMode::Normal, screen, 0, 256, 0, true), std::out_of_range);
  // Normal has a single frame, so frame 1 is out of range even though the cell exists.
  EXPECT_THROW(SwapCell(ScreenMode::Normal, screen, 1, {0, 0}), std::out_of_range);
}

}  // namespace
}  // namespace tavlin
