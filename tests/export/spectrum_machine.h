#pragma once
// A Spectrum-family machine for running the viewers in tests: libz80ex's Z80,
// the RAM banks and paging of the machine, its frame interrupt and beam timing
// taken from libspectrum, every port and memory write logged with its T-state.
// The ROM is not there: running into it fails, except for LD-BYTES (0x0556),
// which loads the next block of a tape the way an emulator's tape trap does.
// Memory contention is not emulated (the Pentagon has none).
#include <libspectrum.h>
#include <z80ex/z80ex.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "export/spectrum_program.h"

namespace tavlin::test {

class SpectrumMachineRun {
 public:
  explicit SpectrumMachineRun(SpectrumMachine machine);
  ~SpectrumMachineRun();
  SpectrumMachineRun(const SpectrumMachineRun&) = delete;
  SpectrumMachineRun& operator=(const SpectrumMachineRun&) = delete;

  // Memory, registers and ports from a snapshot file, read by libspectrum.
  // The machine a snapshot names, with its memory, registers and ports, as
  // libspectrum reads them. `type` LIBSPECTRUM_ID_UNKNOWN lets libspectrum tell
  // the format (it cannot tell a .sna).
  static std::unique_ptr<SpectrumMachineRun> FromSnapshot(const std::vector<uint8_t>& file, libspectrum_id_t type);

  struct PortWrite {
    uint64_t time;
    uint16_t port;
    uint8_t value;
  };
  struct MemoryWrite {
    uint64_t time;
    uint16_t address;
    int bank;
  };

  std::array<std::vector<uint8_t>, 8> banks;  // 16K each
  uint8_t pagingPort = 0;
  uint8_t timexMode = 0;  // the Timex screen mode port (0xff)
  std::vector<PortWrite> portWrites;
  std::vector<MemoryWrite> memoryWrites;
  std::deque<std::vector<uint8_t>> tape;  // blocks as on tape: flag, data, checksum
  int interruptsTaken = 0;
  bool returned = false;  // the code returned to the address pushReturn() pushed

  void setPc(uint16_t pc);
  void setSp(uint16_t sp);
  // Pushes a return address that stops the run when the code returns to it.
  void pushReturn();
  uint8_t peek(uint16_t address) const;
  void poke(uint16_t address, uint8_t value);

  // Runs until `frames` frames have passed since the run began or the code returned.
  void runFrames(int frames);

  // Called at the start of the beam's fetch of each picture line (0..191) of each frame.
  std::function<void(int frame, int line)> onLineFetch;

  // What the beam shows of picture line y (0..191) now: its 32 bitmap bytes and
  // the 32 attributes that colour them, from the screen the ports select.
  struct LineView {
    std::vector<uint8_t> bitmap, attributes;
    friend bool operator==(const LineView&, const LineView&) = default;
  };
  LineView lineView(int y) const;
  uint32_t frameLength() const { return frameLength_; }
  uint32_t firstPixel() const { return firstPixel_; }
  uint32_t lineLength() const { return lineLength_; }
  uint64_t now() const { return now_; }
  SpectrumMachine machine() const { return machine_; }
  bool interruptsEnabled() const { return z80ex_get_reg(cpu_, regIFF1) != 0; }

 private:
  static Z80EX_BYTE Read(Z80EX_CONTEXT*, Z80EX_WORD address, int, void* self);
  static void Write(Z80EX_CONTEXT*, Z80EX_WORD address, Z80EX_BYTE value, void* self);
  static Z80EX_BYTE PortRead(Z80EX_CONTEXT*, Z80EX_WORD, void*) { return 0xff; }
  static void PortWriteCallback(Z80EX_CONTEXT*, Z80EX_WORD port, Z80EX_BYTE value, void* self);
  static Z80EX_BYTE Vector(Z80EX_CONTEXT*, void*) { return 0xff; }  // a bare machine's floating bus

  bool paged() const;
  int bankAt(uint16_t address) const;
  void tapeTrap();
  void load(libspectrum_snap* snap);
  uint8_t bankByte(int bank, int offset) const { return banks[size_t(bank)][size_t(offset)]; }

  SpectrumMachine machine_;
  Z80EX_CONTEXT* cpu_;
  uint64_t now_ = 0;
  uint32_t frameLength_, firstPixel_, lineLength_, interruptLength_;
  uint64_t nextFetch_;
  int fetchFrame_ = 0, fetchLine_ = 0;
  bool returnPushed_ = false;
  std::string fault_;  // set by a callback that met the ROM, raised after the step
};

}  // namespace tavlin::test
