#include "export/container_screen.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>

#include "export/libspectrum_call.h"
#include "export/spectrum_program.h"
#include "export/three_color_code.h"
#include "base/error.h"
#include "screen/layout.h"
#include "screen/multicolor_layout.h"
#include "base/no_case.h"

namespace tavlin {

namespace {

constexpr std::array<ScreenMode, 6> kViewerModes = {ScreenMode::Normal,     ScreenMode::GigaScreen,  ScreenMode::MultiColor,
                                                    ScreenMode::ThreeColor, ScreenMode::MultiColor4, ScreenMode::UlaPlus};

// Timex screen modes of the SCLD's low bits (port 0xff).
constexpr uint8_t kTimexModeMask = 7;
constexpr uint8_t kTimexSecondScreen = 1;
constexpr uint8_t kTimexHicolour = 2;
constexpr uint8_t kTimexHires = 6;
constexpr uint8_t kShadowScreenBit = 0x08;  // 128K paging port: bank 7 shown
constexpr int kSecondScreenOffset = 0x2000;

std::string Title(ScreenMode mode) { return std::string(ModeInfo(mode).title); }

// MultiColor 8x4 from its viewer's two screens: the first's bitmap, then the
// attribute rows of both in turn (the rebuild checks that the bitmaps agree).
std::vector<uint8_t> MultiColor4FromScreens(const std::vector<std::vector<uint8_t>>& screens) {
  if (screens.size() != 2) return {};
  std::vector<uint8_t> raw = ScreenToPlainOrder(std::span(screens[0]).first(size_t(kBitmapSize)));
  for (int row = 0; row < kCellRows; ++row)
    for (const std::vector<uint8_t>& screen : screens) {
      const auto at = screen.begin() + AttributeOffset(row, 0);
      raw.insert(raw.end(), at, at + kByteColumns);
    }
  return raw;
}

// The mode's raw file from the blocks its viewer's program loads, in order.
std::vector<uint8_t> ScreenFromBlocks(ScreenMode mode, const std::vector<std::vector<uint8_t>>& blocks) {
  if (mode == ScreenMode::MultiColor4) return MultiColor4FromScreens(blocks);
  std::vector<uint8_t> screen;
  for (const std::vector<uint8_t>& block : blocks) {
    std::vector<uint8_t> part = block;
    if (mode == ScreenMode::MultiColor) part = ScreenToPlainOrder(block);
    if (mode == ScreenMode::ThreeColor) part = ThreeColorPlaneFromCode(block);
    screen.insert(screen.end(), part.begin(), part.end());
  }
  return screen;
}

// Where every mode's viewer and its blocks go, from a blank screen of the mode.
const std::vector<std::pair<ScreenMode, SpectrumProgram>>& ViewerPrograms() {
  static const std::vector<std::pair<ScreenMode, SpectrumProgram>> programs = [] {
    std::vector<std::pair<ScreenMode, SpectrumProgram>> list;
    for (const ScreenMode mode : kViewerModes) {
      ScreenBytes blank;
      blank.resize(size_t(ModeInfo(mode).rawSize), 0);
      list.emplace_back(mode, BuildSpectrumProgram(mode, blank));
    }
    // Timex hi-res: the viewer holds the screen mode, so one program for each ink.
    for (int ink = 0; ink < 8; ++ink) {
      ScreenBytes blank;
      blank.resize(size_t(kTimexHiresSize), 0);
      blank.back() = TimexHiresPort(ink);
      list.emplace_back(ScreenMode::TimexHires, BuildSpectrumProgram(ScreenMode::TimexHires, blank));
    }
    return list;
  }();
  return programs;
}

// The screen of `mode` when `blocks` are exactly what its viewer's `program`
// would load for that screen; the rebuild checks everything the read skipped.
// A Timex hi-res screen ends with the viewer's screen mode.
std::optional<std::vector<uint8_t>> ViewerScreen(ScreenMode mode, const SpectrumProgram& program,
                                                 const std::vector<std::vector<uint8_t>>& blocks) {
  std::vector<uint8_t> screen = ScreenFromBlocks(mode, blocks);
  if (mode == ScreenMode::TimexHires) screen.push_back(program.timexScreenMode);
  ScreenBytes list;
  list = screen;
  const SpectrumProgram rebuilt = BuildSpectrumProgram(mode, list);
  for (size_t i = 0; i < blocks.size(); ++i)
    if (rebuilt.tapeData[i].bytes != blocks[i]) return std::nullopt;
  return screen;
}

std::string ViewerSource(ScreenMode mode) { return "Tavlin's " + Title(mode) + " viewer"; }

// --- snapshots ---

struct Memory {
  std::array<const uint8_t*, kBankCount> banks{};

  std::optional<std::vector<uint8_t>> read(uint8_t page, uint16_t address, size_t length) const {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < length; ++i) {
      const auto at = uint16_t(address + i);
      if (at < kScreenAddress) return std::nullopt;
      const uint8_t* bank = banks[size_t(BankAt(at, page))];
      if (!bank) return std::nullopt;
      bytes.push_back(bank[at % kBankSize]);
    }
    return bytes;
  }
};

std::optional<ContainerScreen> SnapshotViewerScreen(const Memory& memory) {
  for (const auto& [mode, program] : ViewerPrograms()) {
    const auto viewer = memory.read(program.viewer.page, program.viewer.address, program.viewer.bytes.size());
    if (viewer != program.viewer.bytes) continue;
    std::vector<std::vector<uint8_t>> blocks;
    for (const MemoryBlock& block : program.tapeData) {
      auto bytes = memory.read(block.page, block.address, block.bytes.size());
      if (!bytes) break;
      blocks.push_back(std::move(*bytes));
    }
    if (blocks.size() != program.tapeData.size()) continue;
    if (auto screen = ViewerScreen(mode, program, blocks)) return ContainerScreen{mode, std::move(*screen), ViewerSource(mode)};
  }
  return std::nullopt;
}

ContainerScreen ShownScreen(libspectrum_snap* snap, const Memory& memory, const std::string& path) {
  const libspectrum_machine machine = libspectrum_snap_machine(snap);
  const int capabilities = libspectrum_machine_capabilities(machine);
  const std::string name = libspectrum_machine_name(machine);
  const uint8_t* bank5 = memory.banks[5];
  if (capabilities & LIBSPECTRUM_MACHINE_CAPABILITY_TIMEX_VIDEO) {
    const uint8_t timex = libspectrum_snap_out_scld_dec(snap) & kTimexModeMask;
    if (timex == kTimexHicolour && bank5) {
      const std::span<const uint8_t> bank(bank5, size_t(kBankSize));
      std::vector<uint8_t> screen = ScreenToPlainOrder(bank.first(size_t(kBitmapSize)));
      const std::vector<uint8_t> attributes = ScreenToPlainOrder(bank.subspan(kSecondScreenOffset, size_t(kBitmapSize)));
      screen.insert(screen.end(), attributes.begin(), attributes.end());
      return {ScreenMode::MultiColor, std::move(screen), "the " + name + "'s hi-colour screen"};
    }
    if (timex == kTimexHires && bank5) {
      std::vector<uint8_t> screen(bank5, bank5 + kBitmapSize);
      screen.insert(screen.end(), bank5 + kSecondScreenOffset, bank5 + kSecondScreenOffset + kBitmapSize);
      screen.push_back(TimexHiresPort(TimexHiresInkOf(libspectrum_snap_out_scld_dec(snap))));
      return {ScreenMode::TimexHires, std::move(screen), "the " + name + "'s hi-res screen"};
    }
    if (timex == kTimexSecondScreen && bank5)
      return {ScreenMode::Normal, std::vector<uint8_t>(bank5 + kSecondScreenOffset, bank5 + kSecondScreenOffset + kScreenSize),
              "the " + name + "'s second screen"};
  }
  int bank = 5;
  if ((capabilities & LIBSPECTRUM_MACHINE_CAPABILITY_128_MEMORY) &&
      (libspectrum_snap_out_128_memoryport(snap) & kShadowScreenBit))
    bank = 7;
  const uint8_t* shown = memory.banks[size_t(bank)];
  if (!shown) throw Error("Cannot read a screen from " + path + ": the snapshot lacks RAM bank " + std::to_string(bank));
  return {ScreenMode::Normal, std::vector<uint8_t>(shown, shown + kScreenSize),
          "the " + name + "'s shown screen (bank " + std::to_string(bank) + ")"};
}

ContainerScreen SnapshotScreen(const std::vector<uint8_t>& file, libspectrum_id_t type, const std::string& path) {
  SnapPointer snap = NewSnap();
  CheckLibspectrum(libspectrum_snap_read(snap.get(), file.data(), file.size(), type, path.c_str()),
                   "Cannot read the snapshot " + path);
  Memory memory;
  for (int bank = 0; bank < kBankCount; ++bank) memory.banks[size_t(bank)] = libspectrum_snap_pages(snap.get(), bank);
  if (auto screen = SnapshotViewerScreen(memory)) return std::move(*screen);
  return ShownScreen(snap.get(), memory, path);
}

// --- tapes ---

constexpr uint8_t kHeaderFlag = 0x00;
constexpr uint8_t kDataFlag = 0xff;
constexpr size_t kHeaderBlockSize = 19;  // flag, 17 bytes, checksum
constexpr uint8_t kCodeType = 3;

struct TapeFile {
  std::optional<uint8_t> type;  // the header's; none for a headerless block
  std::string name;
  uint16_t address = 0;
  std::vector<uint8_t> data;  // without flag and checksum
};

std::string Describe(const TapeFile& f) {
  static constexpr std::array<const char*, 4> kTypes = {"Program", "Number array", "Character array", "Bytes"};
  if (!f.type) return "a headerless block of " + std::to_string(f.data.size()) + " bytes";
  const std::string type = *f.type < kTypes.size() ? kTypes[*f.type] : "file of type " + std::to_string(*f.type);
  std::string text = std::string(type) + " \"" + f.name + "\" (" + std::to_string(f.data.size()) + " bytes";
  if (f.type == kCodeType) text += " at " + std::to_string(f.address);
  return text + ")";
}

std::vector<TapeFile> TapeFiles(const std::vector<uint8_t>& file, libspectrum_id_t type, const std::string& path) {
  TapePointer tape = NewTape();
  CheckLibspectrum(libspectrum_tape_read(tape.get(), file.data(), file.size(), type, path.c_str()),
                   "Cannot read the tape " + path);
  std::vector<TapeFile> files;
  std::optional<TapeFile> header;
  libspectrum_tape_iterator it;
  for (libspectrum_tape_block* block = libspectrum_tape_iterator_init(&it, tape.get()); block;
       block = libspectrum_tape_iterator_next(&it)) {
    const libspectrum_tape_type kind = libspectrum_tape_block_type(block);
    if (kind != LIBSPECTRUM_TAPE_BLOCK_ROM && kind != LIBSPECTRUM_TAPE_BLOCK_TURBO) continue;
    const libspectrum_byte* data = libspectrum_tape_block_data(block);
    const size_t length = libspectrum_tape_block_data_length(block);
    if (!data || length < 2) continue;
    if (data[0] == kHeaderFlag && length == kHeaderBlockSize) {
      TapeFile f;
      f.type = data[1];
      for (int i = 0; i < 10; ++i) f.name += data[2 + i] >= ' ' && data[2 + i] <= '~' ? char(data[2 + i]) : '?';
      while (!f.name.empty() && f.name.back() == ' ') f.name.pop_back();
      f.address = uint16_t(data[14] | data[15] << 8);
      const size_t expected = size_t(data[12] | data[13] << 8);
      header = std::move(f);
      header->data.resize(expected);
      continue;
    }
    TapeFile f = header && data[0] == kDataFlag && length == header->data.size() + 2 ? std::move(*header) : TapeFile{};
    f.data.assign(data + 1, data + length - 1);
    header.reset();
    files.push_back(std::move(f));
  }
  return files;
}

bool IsCodeAt(const TapeFile& f, uint16_t address, const std::vector<uint8_t>* bytes, size_t length) {
  return f.type == kCodeType && f.address == address && f.data.size() == length && (!bytes || f.data == *bytes);
}

std::optional<ContainerScreen> TapeViewerScreen(const std::vector<TapeFile>& files) {
  for (const auto& [mode, program] : ViewerPrograms()) {
    if (program.tapeEntry == 0) continue;  // BASIC loads the Normal Screen alone: a plain screen block
    for (size_t i = 0; i < files.size(); ++i) {
      const MemoryBlock& viewer = program.viewer;
      if (!IsCodeAt(files[i], viewer.address, &viewer.bytes, viewer.bytes.size())) continue;
      std::vector<std::vector<uint8_t>> blocks;
      for (const MemoryBlock& block : program.tapeData) {
        const size_t at = i + 1 + blocks.size();
        if (at >= files.size() || !IsCodeAt(files[at], block.address, nullptr, block.bytes.size())) break;
        blocks.push_back(files[at].data);
      }
      if (blocks.size() != program.tapeData.size()) continue;
      if (auto screen = ViewerScreen(mode, program, blocks)) return ContainerScreen{mode, std::move(*screen), ViewerSource(mode)};
    }
  }
  return std::nullopt;
}

ContainerScreen TapeScreen(const std::vector<uint8_t>& file, libspectrum_id_t type, const std::string& path) {
  const std::vector<TapeFile> files = TapeFiles(file, type, path);
  if (auto screen = TapeViewerScreen(files)) return std::move(*screen);
  for (const TapeFile& f : files)
    if (IsCodeAt(f, kScreenAddress, nullptr, size_t(kScreenSize)))
      return {ScreenMode::Normal, f.data, "the screen \"" + f.name + "\" (6912 bytes at 16384)"};
  std::string held;
  for (const TapeFile& f : files) held += (held.empty() ? "" : ", ") + Describe(f);
  throw Error("Cannot read a screen from " + path + ": the tape holds no 6912-byte block at 16384 and no viewer of " +
              "Tavlin's; it holds " + (held.empty() ? "no data blocks" : held));
}

}  // namespace

bool IsTapeOrSnapshotPath(const std::string& path) {
  const std::string extension = std::filesystem::path(path).extension().string();
  for (const char* known : {".tap", ".tzx", ".sna", ".szx", ".z80"})
    if (EqualNoCase(extension, known)) return true;
  return false;
}

ContainerScreen ReadContainerScreen(const std::vector<uint8_t>& file, const std::string& path) {
  InitLibspectrum();
  libspectrum_id_t type = LIBSPECTRUM_ID_UNKNOWN;
  libspectrum_class_t kind = LIBSPECTRUM_CLASS_UNKNOWN;
  CheckLibspectrum(libspectrum_identify_file_with_class(&type, &kind, path.c_str(), file.data(), file.size()),
                   "Cannot tell what " + path + " is");
  if (kind == LIBSPECTRUM_CLASS_SNAPSHOT) return SnapshotScreen(file, type, path);
  if (kind == LIBSPECTRUM_CLASS_TAPE) return TapeScreen(file, type, path);
  throw Error("Cannot read a screen from " + path + ": it is neither a tape nor a snapshot");
}

}  // namespace tavlin
