#pragma once
// Screens to export, and what a Spectrum shows of them, for the export tests.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "export/export_format.h"
#include "export/libspectrum_call.h"
#include "screen/screen_bytes.h"
#include "screen/layout.h"
#include "screen/screen_mode.h"
#include "spectrum_machine.h"

namespace tavlin::test {

// Every byte different from its neighbours, so that a byte out of place shows.
inline ScreenBytes NoiseScreen(ScreenMode mode, unsigned seed = 1) {
  std::mt19937 random(seed);
  ScreenBytes list;
  for (int i = 0; i < ModeInfo(mode).rawSize; ++i) list.push_back(uint8_t(random()));
  return list;
}

// Line y of one screen as the preview reads the raw file: Normal Screen and
// GigaScreen screens (`part` 0 or 1) interleaved with one attribute per cell,
// MultiColor in plain order with one per line (8x4: per cell row), Timex hi-res's two bitmaps, a 3-Color plane (`part` 0 red,
// 1 green, 2 blue) as bright ink of its colour on black.
inline SpectrumMachineRun::LineView RawLine(ScreenMode mode, const ScreenBytes& raw, int part, int y) {
  SpectrumMachineRun::LineView view;
  for (int c = 0; c < kByteColumns; ++c) {
    switch (mode) {
      case ScreenMode::Normal:
      case ScreenMode::GigaScreen:
      case ScreenMode::UlaPlus:
      case ScreenMode::Layer2:
        view.bitmap.push_back(raw[size_t(kScreenSize * part + ScreenOffset(y, c))]);
        view.attributes.push_back(raw[size_t(kScreenSize * part + AttributeOffset(y / 8, c))]);
        break;
      case ScreenMode::MultiColor:
        view.bitmap.push_back(raw[size_t(PlainOffset(y, c))]);
        view.attributes.push_back(raw[size_t(kBitmapSize + PlainOffset(y, c))]);
        break;
      case ScreenMode::ThreeColor: {
        const uint8_t colour[] = {0x42, 0x44, 0x41};
        view.bitmap.push_back(raw[size_t(kBitmapSize * part + ScreenOffset(y, c))]);
        view.attributes.push_back(colour[part]);
        break;
      }
      case ScreenMode::TimexHires:  // the odd byte columns as the attributes, as lineView gives them
        view.bitmap.push_back(raw[size_t(ScreenOffset(y, c))]);
        view.attributes.push_back(raw[size_t(kBitmapSize + ScreenOffset(y, c))]);
        break;
      case ScreenMode::MultiColor4:
        view.bitmap.push_back(raw[size_t(PlainOffset(y, c))]);
        view.attributes.push_back(raw[size_t(CellAttributeOffset(4, y, c))]);
        break;
      case ScreenMode::DoubleMultiColor:
      case ScreenMode::MultiColor2: break;
    }
  }
  return view;
}

// The ROM blocks of a tape file as libspectrum reads them: flag, data, checksum.
inline std::vector<std::vector<uint8_t>> TapeBlocks(const std::vector<uint8_t>& file) {
  TapePointer tape = NewTape();
  CheckLibspectrum(libspectrum_tape_read(tape.get(), file.data(), file.size(), LIBSPECTRUM_ID_UNKNOWN, nullptr),
                   "Cannot read the tape");
  std::vector<std::vector<uint8_t>> blocks;
  libspectrum_tape_iterator it;
  for (libspectrum_tape_block* b = libspectrum_tape_iterator_init(&it, tape.get()); b;
       b = libspectrum_tape_iterator_next(&it)) {
    if (libspectrum_tape_block_type(b) != LIBSPECTRUM_TAPE_BLOCK_ROM)
      throw std::runtime_error("the tape holds a block that is not a ROM block");
    const libspectrum_byte* data = libspectrum_tape_block_data(b);
    blocks.emplace_back(data, data + libspectrum_tape_block_data_length(b));
  }
  return blocks;
}

inline libspectrum_id_t SnapshotType(ExportKind kind) {
  return kind == ExportKind::Sna ? LIBSPECTRUM_ID_SNAPSHOT_SNA : LIBSPECTRUM_ID_UNKNOWN;
}

// The kind's usual extension, without the dot.
inline std::string Extension(ExportKind kind) {
  const std::string_view list = ExportInfo(kind).extensions;
  return std::string(list.substr(0, list.find(';')));
}

inline uint16_t Word(const std::vector<uint8_t>& bytes, size_t at) { return uint16_t(bytes[at] | bytes[at + 1] << 8); }

}  // namespace tavlin::test
