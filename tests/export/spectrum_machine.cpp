#include "spectrum_machine.h"

#include <stdexcept>

#include "export/libspectrum_call.h"
#include "screen/layout.h"

namespace tavlin::test {

namespace {

constexpr uint16_t kLdBytes = 0x0556;
constexpr uint16_t kReturnSentinel = 0x0000;  // in the ROM: nothing runs there

libspectrum_machine Libspectrum(SpectrumMachine machine) {
  switch (machine) {
    case SpectrumMachine::Spectrum48K: return LIBSPECTRUM_MACHINE_48;
    case SpectrumMachine::Spectrum128K: return LIBSPECTRUM_MACHINE_128;
    case SpectrumMachine::Pentagon128: return LIBSPECTRUM_MACHINE_PENT;
    case SpectrumMachine::TimexTC2048: return LIBSPECTRUM_MACHINE_TC2048;
  }
  throw std::invalid_argument("machine");
}

}  // namespace

SpectrumMachineRun::SpectrumMachineRun(SpectrumMachine machine) : machine_(machine) {
  InitLibspectrum();
  const libspectrum_machine m = Libspectrum(machine);
  frameLength_ = libspectrum_timings_tstates_per_frame(m);
  firstPixel_ = libspectrum_timings_top_left_pixel(m);
  lineLength_ = libspectrum_timings_tstates_per_line(m);
  interruptLength_ = libspectrum_timings_interrupt_length(m);
  nextFetch_ = firstPixel_;
  for (auto& bank : banks) bank.assign(size_t(kBankSize), 0);
  cpu_ = z80ex_create(Read, this, Write, this, PortRead, this, PortWriteCallback, this, Vector, this);
}

SpectrumMachineRun::~SpectrumMachineRun() { z80ex_destroy(cpu_); }

bool SpectrumMachineRun::paged() const {
  return machine_ == SpectrumMachine::Spectrum128K || machine_ == SpectrumMachine::Pentagon128;
}

int SpectrumMachineRun::bankAt(uint16_t address) const { return BankAt(address, paged() ? pagingPort : 0); }

SpectrumMachineRun::LineView SpectrumMachineRun::lineView(int y) const {
  // Bit 3 of the paging port shows bank 7's screen; the Timex hi-colour mode
  // takes one attribute per line from 0x2000 further on, in the bitmap's order,
  // and the hi-res mode the odd byte columns from there (as `attributes`).
  const int bank = paged() && (pagingPort & 0x08) ? 7 : 5;
  const bool hicolour =
      machine_ == SpectrumMachine::TimexTC2048 && ((timexMode & 7) == 2 || (timexMode & 7) == 6);
  LineView view;
  for (int c = 0; c < kByteColumns; ++c) {
    view.bitmap.push_back(bankByte(bank, ScreenOffset(y, c)));
    view.attributes.push_back(bankByte(bank, hicolour ? 0x2000 + ScreenOffset(y, c) : AttributeOffset(y / 8, c)));
  }
  return view;
}

uint8_t SpectrumMachineRun::peek(uint16_t address) const {
  return address < kScreenAddress ? 0xff : banks[size_t(bankAt(address))][address % kBankSize];
}

void SpectrumMachineRun::poke(uint16_t address, uint8_t value) {
  if (address >= kScreenAddress) banks[size_t(bankAt(address))][address % kBankSize] = value;
}

Z80EX_BYTE SpectrumMachineRun::Read(Z80EX_CONTEXT*, Z80EX_WORD address, int, void* self) {
  auto* run = static_cast<SpectrumMachineRun*>(self);
  if (address < kScreenAddress && run->fault_.empty()) run->fault_ = "read the ROM at " + std::to_string(address);
  return run->peek(address);
}

void SpectrumMachineRun::Write(Z80EX_CONTEXT* cpu, Z80EX_WORD address, Z80EX_BYTE value, void* self) {
  auto* run = static_cast<SpectrumMachineRun*>(self);
  if (address < kScreenAddress && run->fault_.empty()) run->fault_ = "wrote to the ROM at " + std::to_string(address);
  run->memoryWrites.push_back({run->now_ + uint64_t(z80ex_op_tstate(cpu)), address,
                               address < kScreenAddress ? -1 : run->bankAt(address)});
  run->poke(address, value);
}

void SpectrumMachineRun::PortWriteCallback(Z80EX_CONTEXT* cpu, Z80EX_WORD port, Z80EX_BYTE value, void* self) {
  auto* run = static_cast<SpectrumMachineRun*>(self);
  run->portWrites.push_back({run->now_ + uint64_t(z80ex_op_tstate(cpu)), port, value});
  // The 128K decodes its paging port by A15 = 0 and A1 = 0; bit 5 locks it.
  if (run->paged() && !(port & 0x8002) && !(run->pagingPort & 0x20)) run->pagingPort = value;
  if (run->machine_ == SpectrumMachine::TimexTC2048 && (port & 0xff) == 0xff) run->timexMode = value;
}

void SpectrumMachineRun::setPc(uint16_t pc) { z80ex_set_reg(cpu_, regPC, pc); }
void SpectrumMachineRun::setSp(uint16_t sp) { z80ex_set_reg(cpu_, regSP, sp); }

void SpectrumMachineRun::pushReturn() {
  uint16_t sp = z80ex_get_reg(cpu_, regSP);
  sp = uint16_t(sp - 2);
  poke(sp, kReturnSentinel & 0xff);
  poke(uint16_t(sp + 1), kReturnSentinel >> 8);
  setSp(sp);
  returnPushed_ = true;
}

std::unique_ptr<SpectrumMachineRun> SpectrumMachineRun::FromSnapshot(const std::vector<uint8_t>& file,
                                                                   libspectrum_id_t type) {
  SnapPointer snap = NewSnap();
  libspectrum_snap* s = snap.get();
  CheckLibspectrum(libspectrum_snap_read(s, file.data(), file.size(), type, nullptr), "Cannot read the snapshot");
  SpectrumMachine machine;
  switch (libspectrum_snap_machine(s)) {
    case LIBSPECTRUM_MACHINE_48: machine = SpectrumMachine::Spectrum48K; break;
    case LIBSPECTRUM_MACHINE_128: machine = SpectrumMachine::Spectrum128K; break;
    case LIBSPECTRUM_MACHINE_PENT: machine = SpectrumMachine::Pentagon128; break;
    case LIBSPECTRUM_MACHINE_TC2048: machine = SpectrumMachine::TimexTC2048; break;
    default: throw std::runtime_error("the snapshot names another machine");
  }
  auto run = std::make_unique<SpectrumMachineRun>(machine);
  run->load(s);
  return run;
}

void SpectrumMachineRun::load(libspectrum_snap* s) {
  for (int bank = 0; bank < 8; ++bank)
    if (const libspectrum_byte* page = libspectrum_snap_pages(s, bank))
      banks[size_t(bank)].assign(page, page + kBankSize);
  pagingPort = libspectrum_snap_out_128_memoryport(s);
  timexMode = libspectrum_snap_out_scld_dec(s);
  const std::pair<Z80_REG_T, libspectrum_word> registers[] = {
      {regAF, libspectrum_word(libspectrum_snap_a(s) << 8 | libspectrum_snap_f(s))},
      {regBC, libspectrum_snap_bc(s)}, {regDE, libspectrum_snap_de(s)}, {regHL, libspectrum_snap_hl(s)},
      {regIX, libspectrum_snap_ix(s)}, {regIY, libspectrum_snap_iy(s)}, {regSP, libspectrum_snap_sp(s)},
      {regPC, libspectrum_snap_pc(s)}, {regI, libspectrum_snap_i(s)}, {regIM, libspectrum_snap_im(s)},
      {regIFF1, libspectrum_snap_iff1(s)}, {regIFF2, libspectrum_snap_iff2(s)}};
  for (const auto& [reg, value] : registers) z80ex_set_reg(cpu_, reg, value);
}

// LD-BYTES: IX address, DE length, A the flag byte wanted, carry set to load.
// Returns carry set when the next block is that long with that flag, as the
// ROM's routine does, and leaves interrupts on as it does.
void SpectrumMachineRun::tapeTrap() {
  const uint16_t af = z80ex_get_reg(cpu_, regAF);
  const uint8_t flag = uint8_t(af >> 8);
  const uint16_t length = z80ex_get_reg(cpu_, regDE);
  uint16_t address = z80ex_get_reg(cpu_, regIX);
  bool ok = (af & 1) && !tape.empty();
  if (ok) {
    const std::vector<uint8_t> block = tape.front();
    tape.pop_front();
    ok = block.size() == size_t(length) + 2 && block[0] == flag;
    if (ok)
      for (size_t i = 1; i <= length; ++i) poke(address++, block[i]);
  }
  z80ex_set_reg(cpu_, regAF, uint16_t((af & 0xff00) | (ok ? 1 : 0)));
  z80ex_set_reg(cpu_, regIX, address);
  z80ex_set_reg(cpu_, regIFF1, 1);
  z80ex_set_reg(cpu_, regIFF2, 1);
  uint16_t sp = z80ex_get_reg(cpu_, regSP);
  const uint16_t back = uint16_t(peek(sp) | peek(uint16_t(sp + 1)) << 8);
  z80ex_set_reg(cpu_, regSP, uint16_t(sp + 2));
  z80ex_set_reg(cpu_, regPC, back);
}

void SpectrumMachineRun::runFrames(int frames) {
  const uint64_t end = uint64_t(frames) * frameLength_;
  while (now_ < end && !returned) {
    while (now_ >= nextFetch_) {
      if (onLineFetch) onLineFetch(fetchFrame_, fetchLine_);
      if (++fetchLine_ == 192) {
        fetchLine_ = 0;
        ++fetchFrame_;
      }
      nextFetch_ = uint64_t(fetchFrame_) * frameLength_ + firstPixel_ + uint64_t(fetchLine_) * lineLength_;
    }
    const uint16_t pc = z80ex_get_reg(cpu_, regPC);
    if (pc < kScreenAddress && z80ex_last_op_type(cpu_) == 0) {
      const bool basicRom = !paged() || (pagingPort & 0x10);
      if (pc == kLdBytes && basicRom) {
        tapeTrap();
        continue;
      }
      if (pc == kReturnSentinel && returnPushed_) {
        returned = true;
        break;
      }
      throw std::runtime_error("the code ran into the ROM at " + std::to_string(pc));
    }
    now_ += uint64_t(z80ex_step(cpu_));
    if (!fault_.empty()) throw std::runtime_error("the code " + fault_);
    // The frame interrupt: the ROM's IM 1 routine is not here, so only IM 2 code gets it.
    if (z80ex_last_op_type(cpu_) == 0 && now_ % frameLength_ < interruptLength_ &&
        z80ex_get_reg(cpu_, regIM) == 2 && z80ex_int_possible(cpu_)) {
      const int taken = z80ex_int(cpu_);
      if (taken) {
        now_ += uint64_t(taken);
        ++interruptsTaken;
      }
    }
  }
}

}  // namespace tavlin::test
