#include "export/snapshot_file.h"

#include <array>
#include <stdexcept>

#include "export/libspectrum_call.h"
#include "base/error.h"

namespace tavlin {

namespace {

libspectrum_machine LibspectrumMachine(SpectrumMachine machine) {
  switch (machine) {
    case SpectrumMachine::Spectrum48K: return LIBSPECTRUM_MACHINE_48;
    case SpectrumMachine::Spectrum128K: return LIBSPECTRUM_MACHINE_128;
    case SpectrumMachine::Pentagon128: return LIBSPECTRUM_MACHINE_PENT;
    case SpectrumMachine::TimexTC2048: return LIBSPECTRUM_MACHINE_TC2048;
  }
  throw std::invalid_argument("unknown machine");
}

libspectrum_id_t LibspectrumType(SnapshotFormat format) {
  switch (format) {
    case SnapshotFormat::Sna: return LIBSPECTRUM_ID_SNAPSHOT_SNA;
    case SnapshotFormat::Szx: return LIBSPECTRUM_ID_SNAPSHOT_SZX;
    case SnapshotFormat::Z80: return LIBSPECTRUM_ID_SNAPSHOT_Z80;
  }
  throw std::invalid_argument("unknown snapshot format");
}

using Banks = std::array<std::vector<uint8_t>, kBankCount>;

void Place(Banks& banks, const MemoryBlock& block) {
  for (size_t i = 0; i < block.bytes.size(); ++i) {
    const uint16_t address = uint16_t(block.address + i);
    std::vector<uint8_t>& bank = banks[size_t(BankAt(address, block.page))];
    bank.resize(size_t(kBankSize));
    bank[address % kBankSize] = block.bytes[i];
  }
}

}  // namespace

std::vector<uint8_t> BuildSnapshot(const SpectrumProgram& program, SnapshotFormat format) {
  Banks banks;
  // A 48K machine's RAM is banks 5, 2 and 0; the 128K machines have all eight.
  const bool paged = program.machine == SpectrumMachine::Spectrum128K || program.machine == SpectrumMachine::Pentagon128;
  for (const int bank : {5, 2, 0}) banks[size_t(bank)].resize(size_t(kBankSize));
  if (paged)
    for (std::vector<uint8_t>& bank : banks) bank.resize(size_t(kBankSize));
  Place(banks, program.viewer);
  for (const MemoryBlock& block : program.tapeData) Place(banks, block);
  for (const MemoryBlock& block : program.snapshotOnly) Place(banks, block);

  SnapPointer snap = NewSnap();
  libspectrum_snap* s = snap.get();
  // libspectrum writes the 128K layout of .sna for the Pentagon, as which emulators open it.
  const bool sna128 = format == SnapshotFormat::Sna && program.machine == SpectrumMachine::Spectrum128K;
  libspectrum_snap_set_machine(s, sna128 ? LIBSPECTRUM_MACHINE_PENT : LibspectrumMachine(program.machine));
  for (size_t bank = 0; bank < banks.size(); ++bank)
    if (!banks[bank].empty()) libspectrum_snap_set_pages(s, int(bank), LibspectrumCopy(banks[bank]));
  libspectrum_snap_set_pc(s, program.start);
  libspectrum_snap_set_sp(s, program.stackTop);
  libspectrum_snap_set_iff1(s, 0);
  libspectrum_snap_set_iff2(s, 0);
  libspectrum_snap_set_im(s, 1);
  libspectrum_snap_set_i(s, 0x3f);  // as the ROM leaves it
  libspectrum_snap_set_out_ula(s, 0);  // black border
  if (paged) libspectrum_snap_set_out_128_memoryport(s, program.pagingPort);
  if (program.machine == SpectrumMachine::TimexTC2048) libspectrum_snap_set_out_scld_dec(s, program.timexScreenMode);
  if (!program.ulaplusPalette.empty()) {
    libspectrum_snap_set_ulaplus_active(s, 1);
    libspectrum_snap_set_ulaplus_palette_enabled(s, 1);
    libspectrum_snap_set_ulaplus_current_register(s, 0x40);  // the mode register, as the viewer leaves it
    libspectrum_snap_set_ulaplus_palette(s, 0, LibspectrumCopy(program.ulaplusPalette));
  }

  libspectrum_byte* buffer = nullptr;
  size_t length = 0;
  int lost = 0;
  CheckLibspectrum(libspectrum_snap_write(&buffer, &length, &lost, s, LibspectrumType(format), nullptr, 0),
                   "Cannot build the snapshot");
  std::vector<uint8_t> bytes = TakeLibspectrumBuffer(buffer, length);
  if (lost & LIBSPECTRUM_FLAG_SNAPSHOT_MAJOR_INFO_LOSS)
    throw Error("Cannot build the snapshot: the format cannot hold the " + std::string(MachineName(program.machine)) +
                "'s state");
  return bytes;
}

}  // namespace tavlin
