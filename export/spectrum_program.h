#pragma once
// What a Spectrum-family machine needs to show a page's screen exactly as the
// preview shows it: the machine, the viewer program, and where every byte goes.
// Tapes and snapshots are both made from it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "screen/screen_bytes.h"
#include "screen/screen_mode.h"

namespace tavlin {

enum class SpectrumMachine { Spectrum48K, Spectrum128K, Pentagon128, TimexTC2048 };

std::string_view MachineName(SpectrumMachine machine);

// The 64K address space: ROM below kScreenAddress, then three 16K RAM banks; on
// the 128K machines the one at kPagedAddress is the bank the paging port names.
inline constexpr uint16_t kScreenAddress = 0x4000;
inline constexpr uint16_t kPagedAddress = 0xc000;
inline constexpr int kBankSize = 0x4000;
inline constexpr int kBankCount = 8;

// The RAM bank that holds `address` (kScreenAddress or above) while the paging
// port holds `page`: bank 5, bank 2, then the paged one (bank 0 on a 48K).
int BankAt(uint16_t address, uint8_t page);

struct MemoryBlock {
  uint8_t page = 0;  // the paging port while the block is loaded
  uint16_t address = 0;
  std::vector<uint8_t> bytes;
};

struct SpectrumProgram {
  SpectrumMachine machine = SpectrumMachine::Spectrum48K;
  MemoryBlock viewer;
  uint16_t start = 0;      // the viewer's entry once everything is in place
  uint16_t tapeEntry = 0;  // what the tape's BASIC calls; 0: BASIC loads the screen alone
  uint16_t stackTop = 0;
  std::vector<MemoryBlock> tapeData;      // the blocks after the viewer on a tape, in order
  std::vector<MemoryBlock> snapshotOnly;  // more RAM a snapshot holds: what the first frame shows
  uint8_t pagingPort = 0;                 // in a snapshot: the 128K paging port
  uint8_t timexScreenMode = 0;            // and the Timex screen mode
  std::vector<uint8_t> ulaplusPalette;    // and the ULAplus palette, switched on; empty: none
};

// `screen` holds the mode's whole raw file; the mode is one that
// ExportRefusal (export/export_format.h) lets through to some container.
SpectrumProgram BuildSpectrumProgram(ScreenMode mode, const ScreenBytes& screen);

}  // namespace tavlin
