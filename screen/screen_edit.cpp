#include "screen/screen_edit.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "screen/kept_cells.h"
#include "screen/layout.h"

namespace tavlin {

namespace {

void CheckScreen(ScreenMode mode, size_t size) {
  if (int64_t(size) != ModeInfo(mode).rawSize)
    throw std::invalid_argument("screen edit: " + std::to_string(size) + " bytes are no " +
                                std::string(ModeInfo(mode).title) + " screen");
}

void CheckPixel(int x, int y) {
  if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight)
    throw std::out_of_range("screen edit: no pixel " + std::to_string(x) + "," + std::to_string(y));
}

void CheckAttributes(ScreenMode mode) {
  if (mode == ScreenMode::ThreeColor) throw std::invalid_argument("screen edit: 3-Color cells have no attribute");
}

// The bitmap byte of pixel (x, y) within `plane` of a 3-Color cell (0 elsewhere).
int PixelByte(ScreenMode mode, int frame, int x, int y, int plane = 0) {
  CheckPixel(x, y);
  const CellPlace cell = CellOfPixel(mode, x, y);
  const int line = y - cell.row * CellGridOf(mode).cellHeight;
  const std::vector<int> offsets = CellByteOffsets(mode, frame, cell.row, cell.column);
  return offsets[size_t(plane * CellGridOf(mode).cellHeight + line)];
}

constexpr uint8_t PixelBit(int x) { return uint8_t(0x80 >> (x % 8)); }

// The cell's bitmap bytes: all of its offsets but the attribute.
std::vector<int> BitmapBytes(ScreenMode mode, int frame, CellPlace cell) {
  std::vector<int> offsets = CellByteOffsets(mode, frame, cell.row, cell.column);
  if (mode != ScreenMode::ThreeColor) offsets.pop_back();
  return offsets;
}

}  // namespace

CellPlace CellOfPixel(ScreenMode mode, int x, int y) {
  CheckPixel(x, y);
  return {y / CellGridOf(mode).cellHeight, x / 8};
}

bool PixelInk(ScreenMode mode, std::span<const uint8_t> bytes, int frame, int x, int y) {
  CheckScreen(mode, bytes.size());
  CheckAttributes(mode);
  return (bytes[size_t(PixelByte(mode, frame, x, y))] & PixelBit(x)) != 0;
}

void SetPixelInk(ScreenMode mode, std::span<uint8_t> bytes, int frame, int x, int y, bool ink) {
  CheckScreen(mode, bytes.size());
  CheckAttributes(mode);
  uint8_t& byte = bytes[size_t(PixelByte(mode, frame, x, y))];
  byte = ink ? uint8_t(byte | PixelBit(x)) : uint8_t(byte & ~PixelBit(x));
}

uint8_t CellAttribute(ScreenMode mode, std::span<const uint8_t> bytes, int frame, CellPlace cell) {
  CheckScreen(mode, bytes.size());
  CheckAttributes(mode);
  return bytes[size_t(CellByteOffsets(mode, frame, cell.row, cell.column).back())];
}

void SetCellAttribute(ScreenMode mode, std::span<uint8_t> bytes, int frame, CellPlace cell, uint8_t attribute) {
  CheckScreen(mode, bytes.size());
  CheckAttributes(mode);
  bytes[size_t(CellByteOffsets(mode, frame, cell.row, cell.column).back())] = attribute;
}

void SwapCell(ScreenMode mode, std::span<uint8_t> bytes, int frame, CellPlace cell) {
  const uint8_t a = CellAttribute(mode, bytes, frame, cell);
  SetCellAttribute(mode, bytes, frame, cell, uint8_t((a & 0xC0) | (a & 7) << 3 | ((a >> 3) & 7)));
  for (const int offset : BitmapBytes(mode, frame, cell)) bytes[size_t(offset)] = uint8_t(~bytes[size_t(offset)]);
}

void ClearCell(ScreenMode mode, std::span<uint8_t> bytes, int frame, CellPlace cell) {
  CheckScreen(mode, bytes.size());
  for (const int offset : BitmapBytes(mode, frame, cell)) bytes[size_t(offset)] = 0;
}

// The planes in file order are red, green, blue; a colour's bits are blue 1, red 2, green 4.
constexpr int kPlaneBits[3] = {2, 4, 1};

int ThreeColorPixel(std::span<const uint8_t> bytes, int x, int y) {
  CheckScreen(ScreenMode::ThreeColor, bytes.size());
  int colour = 0;
  for (int plane = 0; plane < 3; ++plane)
    if (bytes[size_t(PixelByte(ScreenMode::ThreeColor, 0, x, y, plane))] & PixelBit(x)) colour |= kPlaneBits[plane];
  return colour;
}

void SetThreeColorPixel(std::span<uint8_t> bytes, int x, int y, int colour) {
  CheckScreen(ScreenMode::ThreeColor, bytes.size());
  for (int plane = 0; plane < 3; ++plane) {
    uint8_t& byte = bytes[size_t(PixelByte(ScreenMode::ThreeColor, 0, x, y, plane))];
    byte = (colour & kPlaneBits[plane]) ? uint8_t(byte | PixelBit(x)) : uint8_t(byte & ~PixelBit(x));
  }
}

}  // namespace tavlin
