#pragma once
// Touching up a screen by hand: the edits a user makes to one pixel or one
// cell, on the bytes of the mode's raw file, within the mode's rules. Every
// function takes a whole raw file of the mode (std::invalid_argument
// otherwise) and a mode with kept cells (screen/kept_cells.h); `frame` is 0
// or, in GigaScreen and Double MultiColor, 1.
#include <cstdint>
#include <span>

#include "screen/screen_mode.h"

namespace tavlin {

struct CellPlace {
  int row = 0;
  int column = 0;
  bool operator==(const CellPlace&) const = default;
};

// The cell of the mode's grid that holds pixel (x, y) of the 256x192 screen.
CellPlace CellOfPixel(ScreenMode mode, int x, int y);

// Whether pixel (x, y) of the frame shows its cell's ink. Not in 3-Color.
bool PixelInk(ScreenMode mode, std::span<const uint8_t> bytes, int frame, int x, int y);
void SetPixelInk(ScreenMode mode, std::span<uint8_t> bytes, int frame, int x, int y, bool ink);

// A cell's attribute byte (ink, paper, bright, flash). Not in 3-Color.
uint8_t CellAttribute(ScreenMode mode, std::span<const uint8_t> bytes, int frame, CellPlace cell);
void SetCellAttribute(ScreenMode mode, std::span<uint8_t> bytes, int frame, CellPlace cell, uint8_t attribute);

// Exchanges the cell's ink and paper and inverts its bitmap, so that it shows
// the same colours with other bytes. Not in 3-Color.
void SwapCell(ScreenMode mode, std::span<uint8_t> bytes, int frame, CellPlace cell);

// Every pixel of the cell paper (in 3-Color: black in all three planes).
void ClearCell(ScreenMode mode, std::span<uint8_t> bytes, int frame, CellPlace cell);

// 3-Color: the colour 0..7 of pixel (x, y), a bit per plane as the Spectrum
// numbers its colours (1 blue, 2 red, 4 green), and painting one into all three planes.
int ThreeColorPixel(std::span<const uint8_t> bytes, int x, int y);
void SetThreeColorPixel(std::span<uint8_t> bytes, int x, int y, int colour);

// An attribute of ink and paper 0..7, bright and flash.
constexpr uint8_t MakeAttribute(int ink, int paper, bool bright, bool flash) {
  return uint8_t((ink & 7) | (paper & 7) << 3 | (bright ? 0x40 : 0) | (flash ? 0x80 : 0));
}

}  // namespace tavlin
