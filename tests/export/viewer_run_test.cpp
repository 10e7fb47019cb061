// Every viewer run on its machine for a few frames, started from the snapshot
// libspectrum reads back or loaded from the tape as the ROM would: what the
// beam shows, frame by frame, must be the raw file's screen, and the viewer
// must write nowhere but its own memory and the screen it redraws.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "export/export_format.h"
#include "export/spectrum_program.h"
#include "export_test_util.h"
#include "base/error.h"

namespace tavlin::test {
namespace {

constexpr int kFrames = 7;

struct Case {
  ScreenMode mode;
  ExportKind kind;
};

std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return std::string(ModeInfo(info.param.mode).name) + "_" + Extension(info.param.kind);
}

bool IsTape(ExportKind kind) { return kind == ExportKind::Tap || kind == ExportKind::Tzx; }


// Loads a tape as BASIC's loader would: the viewer's bytes block where its
// header says, then a call to the USR address with the paging of 128 BASIC;
// the viewer's own loader reads the other blocks through LD-BYTES.
void LoadTape(SpectrumMachineRun& run, const std::vector<uint8_t>& file, uint16_t& clear) {
  std::deque<std::vector<uint8_t>> blocks;
  for (auto& b : TapeBlocks(file)) blocks.push_back(b);
  ASSERT_GE(blocks.size(), 4u);
  const std::vector<uint8_t> basic = blocks[1];
  // CLEAR n, then RANDOMIZE USR n: each number's hidden form follows 0x0e.
  std::vector<uint16_t> numbers;
  for (size_t i = 0; i + 5 < basic.size(); ++i)
    if (basic[i] == 0x0e) numbers.push_back(Word(basic, i + 3));
  ASSERT_EQ(numbers.size(), 2u);
  clear = numbers[0];
  const std::vector<uint8_t> header = blocks[2], viewer = blocks[3];
  ASSERT_EQ(header[1], 3) << "the second file is bytes";
  ASSERT_GT(Word(header, 14), clear) << "the viewer loads above RAMTOP";
  run.pagingPort = 0x10;
  run.poke(0x5b5c, 0x10);  // BANKM
  for (size_t i = 1; i + 1 < viewer.size(); ++i) run.poke(uint16_t(Word(header, 14) + i - 1), viewer[i]);
  blocks.erase(blocks.begin(), blocks.begin() + 4);
  run.tape = blocks;
  run.setSp(clear);
  run.pushReturn();
  run.setPc(numbers[1]);
}

class ViewerRun : public testing::TestWithParam<Case> {};

TEST_P(ViewerRun, ShowsTheRawScreenEveryFrameAndWritesOnlyItsOwnMemory) {
  const ScreenMode mode = GetParam().mode;
  const ExportKind kind = GetParam().kind;
  const ScreenBytes raw = NoiseScreen(mode);
  const std::vector<uint8_t> file = ExportBytes(mode, raw, kind, "picture." + Extension(kind));
  const SpectrumProgram program = BuildSpectrumProgram(mode, raw);

  std::unique_ptr<SpectrumMachineRun> machine;
  uint16_t clear = 0;
  if (IsTape(kind)) {
    machine = std::make_unique<SpectrumMachineRun>(program.machine);
    LoadTape(*machine, file, clear);
    if (HasFatalFailure()) return;
  } else {
    machine = SpectrumMachineRun::FromSnapshot(file, SnapshotType(kind));
  }
  SpectrumMachineRun& run = *machine;

  // Which screen (or plane) each frame shows; every line of the frame must agree.
  // A snapshot's first frame may show the viewer starting up; a tape loads in
  // no time here, and its viewer then takes a frame to start drawing.
  const int firstFrame = IsTape(kind) ? 3 : 1;
  std::map<int, int> shown;
  int mismatches = 0;
  run.onLineFetch = [&](int frame, int y) {
    if (frame < firstFrame) return;
    const auto view = run.lineView(y);
    const int parts = mode == ScreenMode::GigaScreen ? 2 : mode == ScreenMode::ThreeColor ? 3 : 1;
    int part = -1;
    for (int p = 0; p < parts; ++p)
      if (view == RawLine(mode, raw, p, y)) part = p;
    if (part < 0 || (shown.count(frame) && shown[frame] != part)) ++mismatches;
    shown[frame] = part;
  };
  run.runFrames(firstFrame + kFrames);
  ASSERT_FALSE(run.returned) << "the tape loader gave up";
  if (mode == ScreenMode::TimexHires)
    EXPECT_EQ(run.timexMode, TimexHiresPort(TimexHiresInkOf(raw.back()))) << "hi-res in the file's colours";
  EXPECT_TRUE(run.tape.empty());
  EXPECT_EQ(mismatches, 0) << "a line showed something else than one screen of the raw file";
  ASSERT_EQ(shown.size(), size_t(kFrames));

  // The screens follow each other: GigaScreen's two and 3-Color's red, green, blue, one a frame.
  const int parts = mode == ScreenMode::GigaScreen ? 2 : mode == ScreenMode::ThreeColor ? 3 : 1;
  for (auto it = std::next(shown.begin()); it != shown.end(); ++it)
    EXPECT_EQ(it->second, (std::prev(it)->second + 1) % parts) << "frame " << it->first;

  // Writes: the viewer's memory (its variables and stack), the tape's blocks while
  // loading, and the screen only where the viewer redraws it (3-Color).
  const uint16_t viewerEnd = uint16_t(program.viewer.address + program.viewer.bytes.size());
  for (const auto& w : run.memoryWrites) {
    const bool own = w.address >= program.viewer.address && w.address < viewerEnd;
    const bool basicStack = IsTape(kind) && w.address < clear + 2 && w.address >= clear - 64;
    const bool screen = mode == ScreenMode::ThreeColor && w.bank == 5 && w.address % kBankSize < kScreenSize;
    ASSERT_TRUE(own || basicStack || screen) << "a write to " << w.address << " at T " << w.time;
  }
}

INSTANTIATE_TEST_SUITE_P(Export, ViewerRun,
                         testing::ValuesIn(std::vector<Case>{
                             {ScreenMode::Normal, ExportKind::Sna}, {ScreenMode::Normal, ExportKind::Szx},
                             {ScreenMode::Normal, ExportKind::Z80},
                             {ScreenMode::GigaScreen, ExportKind::Sna}, {ScreenMode::GigaScreen, ExportKind::Szx},
                             {ScreenMode::GigaScreen, ExportKind::Z80}, {ScreenMode::GigaScreen, ExportKind::Tap},
                             {ScreenMode::GigaScreen, ExportKind::Tzx},
                             {ScreenMode::MultiColor, ExportKind::Szx}, {ScreenMode::MultiColor, ExportKind::Z80},
                             {ScreenMode::MultiColor, ExportKind::Tap},
                             {ScreenMode::ThreeColor, ExportKind::Sna}, {ScreenMode::ThreeColor, ExportKind::Szx},
                             {ScreenMode::ThreeColor, ExportKind::Z80}, {ScreenMode::ThreeColor, ExportKind::Tap},
                             {ScreenMode::TimexHires, ExportKind::Szx}, {ScreenMode::TimexHires, ExportKind::Z80},
                             {ScreenMode::TimexHires, ExportKind::Tap},
                             {ScreenMode::MultiColor4, ExportKind::Sna}, {ScreenMode::MultiColor4, ExportKind::Szx},
                             {ScreenMode::MultiColor4, ExportKind::Z80}, {ScreenMode::MultiColor4, ExportKind::Tap},
                         }),
                         CaseName);

TEST(ViewerTape, ABlockThatFailsToLoadReturnsToBasicWithItsPaging) {
  const ScreenBytes raw = NoiseScreen(ScreenMode::GigaScreen);
  SpectrumMachineRun run(SpectrumMachine::Spectrum128K);
  uint16_t clear = 0;
  LoadTape(run, ExportBytes(ScreenMode::GigaScreen, raw, ExportKind::Tap, "a.tap"), clear);
  ASSERT_EQ(run.tape.size(), 4u);
  run.tape.pop_back();  // the second screen's data is missing
  run.runFrames(2);
  EXPECT_TRUE(run.returned);
  EXPECT_EQ(run.pagingPort, 0x10) << "as BANKM says";
  EXPECT_EQ(run.interruptsTaken, 0);
}

std::vector<SpectrumMachineRun::PortWrite> PagingWrites(const SpectrumMachineRun& run) {
  std::vector<SpectrumMachineRun::PortWrite> writes;
  for (const auto& w : run.portWrites)
    if (!(w.port & 0x8002)) writes.push_back(w);
  return writes;
}

TEST(ViewerPorts, StillScreensSetTheirModeAndBorderAndKeepInterruptsOff) {
  for (const ScreenMode mode : {ScreenMode::Normal, ScreenMode::MultiColor, ScreenMode::TimexHires}) {
    ScreenBytes raw = NoiseScreen(mode);
    if (mode == ScreenMode::TimexHires) raw.back() = 6 | 5 << 3;  // cyan ink on red
    auto run = SpectrumMachineRun::FromSnapshot(ExportBytes(mode, raw, ExportKind::Z80, "a.z80"),
                                                LIBSPECTRUM_ID_UNKNOWN);
    run->runFrames(3);
    std::vector<std::pair<int, int>> writes;
    for (const auto& w : run->portWrites) writes.emplace_back(w.port & 0xff, w.value);
    const std::vector<std::pair<int, int>> expected =
        mode == ScreenMode::Normal       ? std::vector<std::pair<int, int>>{{0xfe, 0}}
        : mode == ScreenMode::MultiColor ? std::vector<std::pair<int, int>>{{0xff, 2}, {0xfe, 0}}
                                         : std::vector<std::pair<int, int>>{{0xff, 6 | 5 << 3}, {0xfe, 0}};
    EXPECT_EQ(writes, expected) << ModeInfo(mode).name << ": the screen mode, then a black border";
    EXPECT_FALSE(run->interruptsEnabled());
  }
}

TEST(ViewerPorts, GigaScreenSwitchesTheScreenOnceAFrameInTheTopBorder) {
  for (const ExportKind kind : {ExportKind::Sna, ExportKind::Szx}) {  // a Pentagon and a 128K
    auto run = SpectrumMachineRun::FromSnapshot(
        ExportBytes(ScreenMode::GigaScreen, NoiseScreen(ScreenMode::GigaScreen), kind, "a"), SnapshotType(kind));
    run->runFrames(kFrames);
    const auto writes = PagingWrites(*run);
    ASSERT_EQ(writes.size(), size_t(kFrames)) << "the start, then one each frame after the first";
    for (size_t i = 0; i < writes.size(); ++i) {
      EXPECT_EQ(writes[i].value & 0x37, 0x17) << "bank 7 paged in, the 48K ROM, never locked";
      EXPECT_EQ(bool(writes[i].value & 0x08), i % 2 == 1) << "write " << i;
      if (i > 0) {
        EXPECT_EQ(writes[i].time / run->frameLength(), i) << "write " << i;
        EXPECT_LT(writes[i].time % run->frameLength(), run->firstPixel()) << "write " << i;
      }
    }
  }
}

// Every 3-Color write to the screen lands well between two of the beam's
// fetches of its line, so that timing a little different from the emulated
// Pentagon's still shows whole planes.
TEST(ViewerPorts, ThreeColorRedrawsEachLineFarFromTheBeam) {
  auto run = SpectrumMachineRun::FromSnapshot(
      ExportBytes(ScreenMode::ThreeColor, NoiseScreen(ScreenMode::ThreeColor), ExportKind::Szx, "a.szx"),
      LIBSPECTRUM_ID_UNKNOWN);
  run->runFrames(kFrames);
  EXPECT_EQ(run->interruptsTaken, 1) << "one interrupt to start in step, then none";
  const int64_t frame = run->frameLength(), fetch = 128;
  int64_t closest = frame;
  int screenWrites = 0;
  for (const auto& w : run->memoryWrites) {
    const int offset = w.address % kBankSize;
    if (w.bank != 5 || offset >= kScreenSize) continue;
    ++screenWrites;
    std::vector<int> lines;
    if (offset < kBitmapSize) {
      for (int y = 0; y < kScreenHeight; ++y)
        if (ScreenOffset(y, 0) == offset - offset % kByteColumns) lines.push_back(y);
    } else {
      for (int y = 8 * ((offset - kBitmapSize) / kByteColumns), end = y + 8; y < end; ++y) lines.push_back(y);
    }
    for (const int y : lines) {
      const int64_t start = run->firstPixel() + int64_t(y) * run->lineLength();
      const int64_t phase = (int64_t(w.time) - start) % frame;  // from the fetch's start
      closest = std::min({closest, phase - fetch, frame - phase});
    }
  }
  EXPECT_GE(screenWrites, (kFrames - 2) * kScreenSize) << "the whole screen once a frame";
  EXPECT_GT(closest, 15000) << "T-states between a write and the beam's fetch of its line";
  const auto writes = PagingWrites(*run);
  ASSERT_GE(writes.size(), 6u);
  const int drawn[] = {0x11, 0x13, 0x10};  // green's bank, blue's, red's; the 48K ROM
  for (size_t i = 0; i < writes.size(); ++i) EXPECT_EQ(writes[i].value, drawn[i % 3]) << "write " << i;
}

// MultiColor 8x4 shows bank 5's screen from just before each character row's
// first line and bank 7's from just before its fifth: every switch lands in the
// border and retrace, never while the beam draws pixels, with time to spare.
TEST(ViewerPorts, MultiColor8x4SwitchesScreensBetweenTheLinesEveryFourLines) {
  auto run = SpectrumMachineRun::FromSnapshot(
      ExportBytes(ScreenMode::MultiColor4, NoiseScreen(ScreenMode::MultiColor4), ExportKind::Szx, "a.szx"),
      LIBSPECTRUM_ID_UNKNOWN);
  run->runFrames(kFrames);
  const int64_t frame = run->frameLength(), line = run->lineLength(), pixels = 128;
  std::map<int64_t, int> switches;  // per frame
  for (const auto& w : PagingWrites(*run)) {
    if (int64_t(w.time) < frame) continue;  // the start
    const int64_t f = int64_t(w.time) / frame;
    const int index = switches[f]++;
    EXPECT_EQ(w.value & 0x18, index % 2 ? 0x18 : 0x10) << "bank 5's screen, then bank 7's, with the 48K ROM";
    const int64_t before = run->firstPixel() + 4 * index * line - int64_t(w.time) % frame;
    EXPECT_GT(before, 24) << "switch " << index << " of frame " << f << " lands too near its line";
    EXPECT_LT(before, line - pixels - 24) << "switch " << index << " of frame " << f << " lands in the line before";
  }
  ASSERT_EQ(switches.size(), size_t(kFrames - 1));
  for (const auto& [f, count] : switches) EXPECT_EQ(count, 48) << "frame " << f;
}

}  // namespace
}  // namespace tavlin::test

namespace tavlin::test {
namespace {

// The ULAplus viewer's port writes: the 64 palette entries (register, then
// data), the mode register switching the palette on, a black border.
std::vector<std::pair<int, int>> UlaPlusWrites(const ScreenBytes& raw) {
  std::vector<std::pair<int, int>> writes;
  for (int i = 0; i < 64; ++i) {
    writes.emplace_back(0xbf3b, i);
    writes.emplace_back(0xff3b, raw[size_t(6912 + i)]);
  }
  writes.insert(writes.end(), {{0xbf3b, 0x40}, {0xff3b, 1}, {0xfe, 0}});
  return writes;
}

TEST(UlaPlusExport, TheTapeWritesThePaletteBeforeTheScreenShows) {
  const ScreenBytes raw = NoiseScreen(ScreenMode::UlaPlus);
  SpectrumMachineRun run(SpectrumMachine::Spectrum48K);
  uint16_t clear = 0;
  LoadTape(run, ExportBytes(ScreenMode::UlaPlus, raw, ExportKind::Tap, "a.tap"), clear);
  run.runFrames(4);
  std::vector<std::pair<int, int>> writes;
  for (const auto& w : run.portWrites) writes.emplace_back((w.port & 0xff) == 0xfe ? 0xfe : w.port, w.value);
  EXPECT_EQ(writes, UlaPlusWrites(raw));
  uint64_t paletteOn = 0;
  for (const auto& w : run.portWrites)
    if (w.port == 0xff3b && w.value == 1) paletteOn = w.time;
  for (const auto& w : run.memoryWrites)
    if (w.address >= 0x4000 && w.address < 0x4000 + 6912) ASSERT_GT(w.time, paletteOn) << "screen written first";
  for (int i = 0; i < 6912; ++i) ASSERT_EQ(run.peek(uint16_t(0x4000 + i)), raw[size_t(i)]) << i;
}

TEST(UlaPlusExport, TheSzxHoldsThePaletteSwitchedOnAndTheScreenInPlace) {
  const ScreenBytes raw = NoiseScreen(ScreenMode::UlaPlus, 7);
  const std::vector<uint8_t> file = ExportBytes(ScreenMode::UlaPlus, raw, ExportKind::Szx, "a.szx");
  libspectrum_snap* snap = libspectrum_snap_alloc();
  ASSERT_EQ(libspectrum_snap_read(snap, file.data(), file.size(), LIBSPECTRUM_ID_SNAPSHOT_SZX, nullptr), 0);
  EXPECT_TRUE(libspectrum_snap_ulaplus_active(snap));
  EXPECT_TRUE(libspectrum_snap_ulaplus_palette_enabled(snap));
  const libspectrum_byte* palette = libspectrum_snap_ulaplus_palette(snap, 0);
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(std::vector<uint8_t>(palette, palette + 64), std::vector<uint8_t>(raw.begin() + 6912, raw.end()));
  const libspectrum_byte* bank5 = libspectrum_snap_pages(snap, 5);
  EXPECT_EQ(std::vector<uint8_t>(bank5, bank5 + 6912), std::vector<uint8_t>(raw.begin(), raw.begin() + 6912));
  libspectrum_snap_free(snap);
  // Started, it writes the same palette again, as the tape's viewer does.
  auto run = SpectrumMachineRun::FromSnapshot(file, LIBSPECTRUM_ID_SNAPSHOT_SZX);
  run->runFrames(4);  // the copy of the screen takes two frames
  std::vector<std::pair<int, int>> writes;
  for (const auto& w : run->portWrites) writes.emplace_back((w.port & 0xff) == 0xfe ? 0xfe : w.port, w.value);
  EXPECT_EQ(writes, UlaPlusWrites(raw));
}

TEST(UlaPlusExport, Layer2HasNoTapeOrSnapshot) {
  EXPECT_THROW(ExportBytes(ScreenMode::Layer2, NoiseScreen(ScreenMode::Layer2), ExportKind::Szx, "a.szx"), Error);
}

}  // namespace
}  // namespace tavlin::test
