#include "export/spectrum_program.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>

#include "export/three_color_code.h"
#include "export/viewers/gigascreen.h"
#include "export/viewers/multicolor.h"
#include "export/viewers/multicolor_8x4.h"
#include "export/viewers/normal.h"
#include "export/viewers/three_color.h"
#include "export/viewers/ulaplus.h"
#include "screen/layout.h"
#include "screen/multicolor_layout.h"

namespace tavlin {

namespace {

constexpr uint8_t kEndOfBlocks = 0xff;  // ends a viewer's block table

// A program running the viewer assembled into `code` (see export/viewers/).
template <size_t N>
SpectrumProgram WithViewer(SpectrumMachine machine, const uint8_t (&code)[N], uint16_t origin, uint16_t start,
                           uint16_t tapeEntry, uint16_t stackTop) {
  SpectrumProgram p;
  p.machine = machine;
  p.viewer = {0, origin, std::vector<uint8_t>(code, code + N)};
  p.start = start;
  p.tapeEntry = tapeEntry;
  p.stackTop = stackTop;
  return p;
}

// The viewer's table of the blocks its tape loader reads (tape_loader.inc):
// paging port value, address and length of each, filled here with `bytes` in
// the same order.
std::vector<MemoryBlock> TableBlocks(const MemoryBlock& viewer, uint16_t table,
                                     std::vector<std::vector<uint8_t>> bytes) {
  std::vector<MemoryBlock> blocks;
  const std::vector<uint8_t>& code = viewer.bytes;
  for (size_t at = size_t(table - viewer.address); code.at(at) != kEndOfBlocks; at += 5) {
    MemoryBlock block;
    block.page = code.at(at);
    block.address = uint16_t(code.at(at + 1) | code.at(at + 2) << 8);
    const size_t length = size_t(code.at(at + 3) | code.at(at + 4) << 8);
    if (blocks.size() >= bytes.size() || bytes[blocks.size()].size() != length)
      throw std::logic_error("a viewer's block table does not match its data");
    block.bytes = std::move(bytes[blocks.size()]);
    blocks.push_back(std::move(block));
  }
  if (blocks.size() != bytes.size()) throw std::logic_error("a viewer's block table does not match its data");
  return blocks;
}

std::vector<uint8_t> Part(const ScreenBytes& screen, int offset, int size) {
  return std::vector<uint8_t>(screen.begin() + offset, screen.begin() + offset + size);
}

// The screen as `count` parts of `size` bytes in a row, each as `load` turns it into what the tape carries.
template <typename Load>
std::vector<std::vector<uint8_t>> TapeParts(const ScreenBytes& screen, int count, int size, Load load) {
  const std::span<const uint8_t> bytes(screen);
  std::vector<std::vector<uint8_t>> parts;
  for (int i = 0; i < count; ++i) parts.push_back(load(bytes.subspan(size_t(i) * size_t(size), size_t(size))));
  return parts;
}

std::vector<uint8_t> AsItIs(std::span<const uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

SpectrumProgram NormalProgram(const ScreenBytes& screen) {
  namespace v = viewers::normal;
  SpectrumProgram p = WithViewer(SpectrumMachine::Spectrum48K, v::kCode, v::kOrigin, v::kStart, 0, v::kStackTop);
  p.tapeData.push_back({0, kScreenAddress, screen});
  return p;
}

SpectrumProgram GigaScreenProgram(const ScreenBytes& screen) {
  namespace v = viewers::gigascreen;
  SpectrumProgram p =
      WithViewer(SpectrumMachine::Spectrum128K, v::kCode, v::kOrigin, v::kStart, v::kTapeEntry, v::kStackTop);
  p.tapeData = TableBlocks(p.viewer, v::kBlocks, TapeParts(screen, 2, kScreenSize, AsItIs));
  p.pagingPort = p.viewer.bytes.at(v::kShown - v::kOrigin);
  return p;
}

// The TC2048's viewer (the MultiColor one) in `screenMode`, the bytes shown from
// 0x4000 and from 0x6000 in its blocks.
SpectrumProgram TimexProgram(uint8_t screenMode, std::vector<uint8_t> at4000, std::vector<uint8_t> at6000) {
  namespace v = viewers::multicolor;
  SpectrumProgram p =
      WithViewer(SpectrumMachine::TimexTC2048, v::kCode, v::kOrigin, v::kStart, v::kTapeEntry, v::kStackTop);
  p.viewer.bytes.at(size_t(v::kScreenMode - v::kOrigin)) = screenMode;
  p.timexScreenMode = screenMode;
  p.tapeData = TableBlocks(p.viewer, v::kBlocks, {std::move(at4000), std::move(at6000)});
  return p;
}

SpectrumProgram MultiColorProgram(const ScreenBytes& screen) {
  const std::span<const uint8_t> bytes(screen);
  return TimexProgram(uint8_t(viewers::multicolor::kHicolour), PlainToScreenOrder(bytes.first(kBitmapSize)),
                      PlainToScreenOrder(bytes.subspan(kBitmapSize)));
}

// Hi-res in the file's colours; only those bits of its port byte count.
SpectrumProgram TimexHiresProgram(const ScreenBytes& screen) {
  return TimexProgram(TimexHiresPort(TimexHiresInkOf(screen.at(size_t(2 * kBitmapSize)))),
                      Part(screen, 0, kBitmapSize), Part(screen, kBitmapSize, kBitmapSize));
}

// Bank 5's screen and bank 7's: the bitmap in the screen's order in both, the
// attributes of the top halves of the character rows in the first, of the
// bottom halves in the second.
SpectrumProgram MultiColor4Program(const ScreenBytes& screen) {
  namespace v = viewers::multicolor_8x4;
  SpectrumProgram p =
      WithViewer(SpectrumMachine::Pentagon128, v::kCode, v::kOrigin, v::kStart, v::kTapeEntry, v::kStackTop);
  const std::span<const uint8_t> bytes(screen);
  std::vector<uint8_t> halves[2];
  for (int half = 0; half < 2; ++half) {
    halves[half] = PlainToScreenOrder(bytes.first(kBitmapSize));
    for (int row = 0; row < kCellRows; ++row) {
      const auto cells = bytes.subspan(size_t(CellAttributeOffset(4, 8 * row + 4 * half, 0)), size_t(kByteColumns));
      halves[half].insert(halves[half].end(), cells.begin(), cells.end());
    }
  }
  p.tapeData = TableBlocks(p.viewer, v::kBlocks, {halves[0], halves[1]});
  p.pagingPort = uint8_t(v::kBottomPage);
  return p;
}

SpectrumProgram ThreeColorProgram(const ScreenBytes& screen) {
  namespace v = viewers::three_color;
  SpectrumProgram p =
      WithViewer(SpectrumMachine::Pentagon128, v::kCode, v::kOrigin, v::kStart, v::kTapeEntry, v::kStackTop);
  p.tapeData = TableBlocks(p.viewer, v::kBlocks, TapeParts(screen, 3, kBitmapSize, ThreeColorPlaneCode));
  // A snapshot's first frame shows the red plane; the viewer draws green next.
  std::vector<uint8_t> first = Part(screen, 0, kBitmapSize);
  first.resize(size_t(kScreenSize), uint8_t(v::kRedAttribute));
  p.snapshotOnly.push_back({uint8_t(v::kRedPage), kScreenAddress, std::move(first)});
  p.pagingPort = uint8_t(v::kRedPage);
  return p;
}

// The viewer switches the palette on before it copies the screen from its
// buffer; a snapshot holds the screen in place as well, for its first frame.
SpectrumProgram UlaPlusProgram(const ScreenBytes& screen) {
  namespace v = viewers::ulaplus;
  SpectrumProgram p =
      WithViewer(SpectrumMachine::Spectrum48K, v::kCode, v::kOrigin, v::kStart, v::kTapeEntry, v::kStackTop);
  p.tapeData = TableBlocks(p.viewer, v::kBlocks, {screen});
  p.snapshotOnly.push_back({0, kScreenAddress, Part(screen, 0, kScreenSize)});
  p.ulaplusPalette = Part(screen, kScreenSize, kUlaPlusPaletteSize);
  return p;
}

}  // namespace

std::string_view MachineName(SpectrumMachine machine) {
  switch (machine) {
    case SpectrumMachine::Spectrum48K: return "48K Spectrum";
    case SpectrumMachine::Spectrum128K: return "128K Spectrum";
    case SpectrumMachine::Pentagon128: return "Pentagon 128";
    case SpectrumMachine::TimexTC2048: return "Timex TC2048";
  }
  return "";
}

int BankAt(uint16_t address, uint8_t page) {
  if (address < kScreenAddress) throw std::invalid_argument("the ROM holds no RAM bank");
  if (address < 0x8000) return 5;
  if (address < kPagedAddress) return 2;
  return page & 7;
}

SpectrumProgram BuildSpectrumProgram(ScreenMode mode, const ScreenBytes& screen) {
  if (int(screen.size()) != ModeInfo(mode).rawSize)
    throw std::invalid_argument("a screen to export must hold its mode's whole file");
  switch (mode) {
    case ScreenMode::Normal: return NormalProgram(screen);
    case ScreenMode::GigaScreen: return GigaScreenProgram(screen);
    case ScreenMode::MultiColor: return MultiColorProgram(screen);
    case ScreenMode::ThreeColor: return ThreeColorProgram(screen);
    case ScreenMode::UlaPlus: return UlaPlusProgram(screen);
    case ScreenMode::TimexHires: return TimexHiresProgram(screen);
    case ScreenMode::MultiColor4: return MultiColor4Program(screen);
    case ScreenMode::DoubleMultiColor:
    case ScreenMode::Layer2:
    case ScreenMode::MultiColor2: break;
  }
  throw std::invalid_argument("no Spectrum program shows " + std::string(ModeInfo(mode).title));
}

}  // namespace tavlin
