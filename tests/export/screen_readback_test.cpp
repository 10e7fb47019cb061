// Screens read back out of tapes and snapshots: every export of every mode
// that has one gives its raw file back, other programs' files give the screen
// their machine shows, and a file with no screen is refused naming what it holds.
#include <gtest/gtest.h>

#include <string>

#include "export/container_screen.h"
#include "export/export_format.h"
#include "export/libspectrum_call.h"
#include "export/screen_container.h"
#include "export/tape_file.h"
#include "export_test_util.h"
#include "screen/screen_decode.h"
#include "support/error_of.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace tavlin::test {
namespace {

constexpr ExportKind kContainers[] = {ExportKind::Tap, ExportKind::Tzx, ExportKind::Sna, ExportKind::Szx,
                                      ExportKind::Z80};

TEST(ScreenReadBack, EveryTapeAndSnapshotOfEveryModeGivesItsScreenBack) {
  for (const ScreenModeInfo& info : EveryScreenMode()) {
    ScreenBytes raw = NoiseScreen(info.mode, 7);
    if (info.mode == ScreenMode::TimexHires) raw.back() = 6 | 3 << 3;  // a port value the viewer sets
    for (const ExportKind kind : kContainers) {
      if (!ExportRefusal(info.mode, kind).empty()) continue;
      const std::string name = "pic." + std::string(ExportInfo(kind).extensions);
      SCOPED_TRACE(name + " of " + std::string(info.title));
      const ContainerScreen found = ReadContainerScreen(ExportBytes(info.mode, raw, kind, name), name);
      EXPECT_EQ(found.mode, info.mode);
      EXPECT_EQ(found.bytes, raw);
    }
  }
}

// A snapshot of `machine` written by another program: its RAM from `fill`, paging and Timex mode set.
std::vector<uint8_t> ForeignSnapshot(libspectrum_machine machine, uint8_t paging, uint8_t timex, libspectrum_id_t type) {
  SnapPointer snap = NewSnap();
  libspectrum_snap_set_machine(snap.get(), machine);
  const bool paged = libspectrum_machine_capabilities(machine) & LIBSPECTRUM_MACHINE_CAPABILITY_128_MEMORY;
  for (int bank = 0; bank < kBankCount; ++bank) {
    if (!paged && bank != 5 && bank != 2 && bank != 0) continue;
    std::vector<uint8_t> bytes(static_cast<size_t>(kBankSize));
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7 + size_t(bank) * 31 + i / 256);
    libspectrum_snap_set_pages(snap.get(), bank, LibspectrumCopy(bytes));
  }
  libspectrum_snap_set_pc(snap.get(), 0x8000);
  libspectrum_snap_set_sp(snap.get(), 0xff00);
  if (paged) libspectrum_snap_set_out_128_memoryport(snap.get(), paging);
  libspectrum_snap_set_out_scld_dec(snap.get(), timex);
  libspectrum_byte* buffer = nullptr;
  size_t length = 0;
  int lost = 0;
  CheckLibspectrum(libspectrum_snap_write(&buffer, &length, &lost, snap.get(), type, nullptr, 0), "write");
  return TakeLibspectrumBuffer(buffer, length);
}

std::vector<uint8_t> BankBytes(int bank, size_t from, size_t size) {
  std::vector<uint8_t> bytes;
  for (size_t i = from; i < from + size; ++i) bytes.push_back(uint8_t(i * 7 + size_t(bank) * 31 + i / 256));
  return bytes;
}

TEST(ScreenReadBack, AnotherProgramsSnapshotGivesTheScreenItsMachineShows) {
  const ContainerScreen normal =
      ReadContainerScreen(ForeignSnapshot(LIBSPECTRUM_MACHINE_128, 0x10, 0, LIBSPECTRUM_ID_SNAPSHOT_Z80), "a.z80");
  EXPECT_EQ(normal.mode, ScreenMode::Normal);
  EXPECT_EQ(normal.bytes, BankBytes(5, 0, kScreenSize));
  const ContainerScreen shadow =
      ReadContainerScreen(ForeignSnapshot(LIBSPECTRUM_MACHINE_128, 0x18, 0, LIBSPECTRUM_ID_SNAPSHOT_SZX), "a.szx");
  EXPECT_EQ(shadow.bytes, BankBytes(7, 0, kScreenSize)) << "paging bit 3 shows bank 7";
  EXPECT_NE(shadow.source.find("bank 7"), std::string::npos) << shadow.source;

  const ContainerScreen hicolour =
      ReadContainerScreen(ForeignSnapshot(LIBSPECTRUM_MACHINE_TC2048, 0, 2, LIBSPECTRUM_ID_SNAPSHOT_SZX), "t.szx");
  ASSERT_EQ(hicolour.mode, ScreenMode::MultiColor);
  // Line 1 of the plain order is the screen's line 1, at 256 in the interleaved bitmap and at 0x2000 + 256.
  EXPECT_EQ(std::vector<uint8_t>(hicolour.bytes.begin() + 32, hicolour.bytes.begin() + 64), BankBytes(5, 256, 32));
  EXPECT_EQ(std::vector<uint8_t>(hicolour.bytes.begin() + kBitmapSize + 32, hicolour.bytes.begin() + kBitmapSize + 64),
            BankBytes(5, 0x2000 + 256, 32));
  const ContainerScreen second =
      ReadContainerScreen(ForeignSnapshot(LIBSPECTRUM_MACHINE_TC2048, 0, 1, LIBSPECTRUM_ID_SNAPSHOT_SZX), "t.szx");
  EXPECT_EQ(second.bytes, BankBytes(5, 0x2000, kScreenSize)) << "the Timex second screen";

  // Hi-res: both bitmaps, then the port's mode and colour bits (not its interrupt and memory bits).
  const ContainerScreen hires = ReadContainerScreen(
      ForeignSnapshot(LIBSPECTRUM_MACHINE_TC2048, 0, 0xc0 | 6 | 4 << 3, LIBSPECTRUM_ID_SNAPSHOT_SZX), "h.szx");
  ASSERT_EQ(hires.mode, ScreenMode::TimexHires);
  std::vector<uint8_t> expected = BankBytes(5, 0, kBitmapSize);
  const std::vector<uint8_t> odd = BankBytes(5, 0x2000, kBitmapSize);
  expected.insert(expected.end(), odd.begin(), odd.end());
  expected.push_back(6 | 4 << 3);
  EXPECT_EQ(hires.bytes, expected);
  EXPECT_NE(hires.source.find("hi-res"), std::string::npos) << hires.source;
}

TEST(ScreenReadBack, AViewerWhoseCodeDiffersIsNotTakenForTavlinsOwn) {
  // A 3-Color snapshot with one byte of a plane's code changed outside its
  // operands: the planes cannot be trusted, so what the machine shows is read.
  const ScreenBytes raw = NoiseScreen(ScreenMode::ThreeColor, 3);
  std::vector<uint8_t> file = ExportBytes(ScreenMode::ThreeColor, raw, ExportKind::Szx, "a.szx");
  SnapPointer snap = NewSnap();
  CheckLibspectrum(libspectrum_snap_read(snap.get(), file.data(), file.size(), LIBSPECTRUM_ID_SNAPSHOT_SZX, nullptr), "read");
  const SpectrumProgram program = BuildSpectrumProgram(ScreenMode::ThreeColor, raw);
  const MemoryBlock& red = program.tapeData[0];
  libspectrum_snap_pages(snap.get(), BankAt(red.address, red.page))[red.address % kBankSize] ^= 0xff;
  libspectrum_byte* buffer = nullptr;
  size_t length = 0;
  int lost = 0;
  CheckLibspectrum(libspectrum_snap_write(&buffer, &length, &lost, snap.get(), LIBSPECTRUM_ID_SNAPSHOT_SZX, nullptr, 0), "write");
  const ContainerScreen found = ReadContainerScreen(TakeLibspectrumBuffer(buffer, length), "a.szx");
  EXPECT_EQ(found.mode, ScreenMode::Normal);
}

// A tape of ROM files: each a header of `type` and its data.
std::vector<uint8_t> ForeignTape(const std::vector<std::tuple<uint8_t, uint16_t, std::vector<uint8_t>>>& files) {
  SpectrumProgram none;
  TapePointer tape = NewTape();
  auto add = [&](const std::vector<uint8_t>& body) {
    uint8_t sum = 0;
    for (const uint8_t b : body) sum ^= b;
    std::vector<uint8_t> block = body;
    block.push_back(sum);
    libspectrum_tape_block* b = libspectrum_tape_block_alloc(LIBSPECTRUM_TAPE_BLOCK_ROM);
    libspectrum_tape_block_set_data_length(b, block.size());
    libspectrum_tape_block_set_data(b, LibspectrumCopy(block));
    libspectrum_tape_append_block(tape.get(), b);
  };
  for (const auto& [type, address, data] : files) {
    std::vector<uint8_t> header = {0, type, 'g', 'a', 'm', 'e', ' ', ' ', ' ', ' ', ' ', ' ',
                                   uint8_t(data.size()), uint8_t(data.size() >> 8), uint8_t(address), uint8_t(address >> 8),
                                   0, 0x80};
    add(header);
    std::vector<uint8_t> body = {0xff};
    body.insert(body.end(), data.begin(), data.end());
    add(body);
  }
  libspectrum_byte* buffer = nullptr;
  size_t length = 0;
  CheckLibspectrum(libspectrum_tape_write(&buffer, &length, tape.get(), LIBSPECTRUM_ID_TAPE_TAP), "write");
  return TakeLibspectrumBuffer(buffer, length);
}

TEST(ScreenReadBack, ATapeGivesItsScreenBlockOrIsRefusedNamingWhatItHolds) {
  const ScreenBytes screen = NoiseScreen(ScreenMode::Normal, 5);
  const std::vector<uint8_t> loader(40, 0x20), code(300, 0xc9);
  const ContainerScreen found =
      ReadContainerScreen(ForeignTape({{0, 10, loader}, {3, 32768, code}, {3, 16384, screen}}), "g.tap");
  EXPECT_EQ(found.mode, ScreenMode::Normal);
  EXPECT_EQ(found.bytes, screen);

  const std::string refused =
      ErrorOf([&] { ReadContainerScreen(ForeignTape({{0, 10, loader}, {3, 32768, code}}), "g.tap"); });
  EXPECT_NE(refused.find("g.tap"), std::string::npos) << refused;
  EXPECT_NE(refused.find("Program \"game\" (40 bytes)"), std::string::npos) << refused;
  EXPECT_NE(refused.find("Bytes \"game\" (300 bytes at 32768)"), std::string::npos) << refused;
  EXPECT_NE(ErrorOf([] { ReadContainerScreen(std::vector<uint8_t>(100, 0x55), "x.sna"); }), "");
}

TEST(ScreenReadBack, AModeAskedForMustBeTheOneTheFileHolds) {
  TempFolder folder;
  const ScreenBytes raw = NoiseScreen(ScreenMode::GigaScreen);
  WriteBytes(folder.file("g.tzx"), ExportBytes(ScreenMode::GigaScreen, raw, ExportKind::Tzx, "g.tzx"));
  const ContainerLoad load = LoadScreenContainer(folder.file("g.tzx"), ScreenMode::GigaScreen);
  EXPECT_EQ(load.screen.bytes, raw);
  EXPECT_EQ(load.screen.preview, DecodeScreen(ScreenMode::GigaScreen, raw));
  const std::string wrong = ErrorOf([&] { LoadScreenContainer(folder.file("g.tzx"), ScreenMode::Normal); });
  EXPECT_NE(wrong.find("holds a GigaScreen screen"), std::string::npos) << wrong;
}

TEST(ScreenReadBack, DecodeOfEveryExportGivesTheRawFilesPreview) {
  TempFolder folder;
  for (const ScreenModeInfo& info : EveryScreenMode()) {  // hi-res as a 12289-byte .scr
    const std::string raw = "pic." + std::string(info.extensions.substr(0, info.extensions.find(';')));
    WriteBytes(folder.file(raw), NoiseScreen(info.mode, 11));
    ASSERT_EQ(RunCli({"decode", raw, "raw.ppm"}, folder).exitCode, 0);
    for (const ExportKind kind : kContainers) {
      if (!ExportRefusal(info.mode, kind).empty()) continue;
      const std::string out = "out." + std::string(ExportInfo(kind).extensions);
      ASSERT_EQ(RunCli({"export", raw, out}, folder).exitCode, 0);
      const CliRun decoded = RunCli({"decode", out, "back.ppm"}, folder);
      ASSERT_EQ(decoded.exitCode, 0) << decoded.err;
      EXPECT_TRUE(Has(decoded.out, std::string(info.title))) << decoded.out;
      EXPECT_EQ(ReadBytes(folder.file("back.ppm")), ReadBytes(folder.file("raw.ppm"))) << out << " of " << raw;
    }
  }
}

TEST(DiskCli, ExportPutsScreensOnADiskThatListAndDecodeReadBack) {
  TempFolder folder;
  WriteBytes(folder.file("pic.scr"), NoiseScreen(ScreenMode::Normal, 2));
  WriteBytes(folder.file("pic.gsc"), NoiseScreen(ScreenMode::GigaScreen, 3));
  ASSERT_EQ(RunCli({"decode", "pic.gsc", "gs.ppm"}, folder).exitCode, 0);
  for (const char* disk : {"d.trd", "d.scl"}) {
    SCOPED_TRACE(disk);
    const CliRun first = RunCli({"export", "pic.scr", disk}, folder);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_TRUE(Has(first.out, std::string(disk) + ":pic.C")) << first.out;
    ASSERT_EQ(RunCli({"export", "pic.gsc", std::string(disk) + ":giga"}, folder).exitCode, 0);
    const CliRun again = RunCli({"export", "pic.gsc", std::string(disk) + ":giga.C"}, folder);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(Has(again.err, "already has a file of that name")) << again.err;
    EXPECT_EQ(RunCli({"export", "--replace", "pic.gsc", std::string(disk) + ":giga.C"}, folder).exitCode, 0);

    const CliRun list = RunCli({"list", disk}, folder);
    ASSERT_EQ(list.exitCode, 0) << list.err;
    EXPECT_TRUE(Has(list.out, "pic.C       16384  6912 bytes  27 sectors  Normal Screen (ns)")) << list.out;
    EXPECT_TRUE(Has(list.out, "giga.C      16384  13824 bytes  54 sectors  GigaScreen (gs)")) << list.out;
    const CliRun decoded = RunCli({"decode", std::string(disk) + ":giga.C", "back.ppm"}, folder);
    ASSERT_EQ(decoded.exitCode, 0) << decoded.err;
    EXPECT_EQ(ReadBytes(folder.file("back.ppm")), ReadBytes(folder.file("gs.ppm")));
    const CliRun unnamed = RunCli({"decode", disk, "back.ppm"}, folder);
    EXPECT_EQ(unnamed.exitCode, 1);
    EXPECT_TRUE(Has(unnamed.err, "pic.C (6912 bytes), giga.C (13824 bytes)")) << unnamed.err;
  }
  EXPECT_EQ(RunCli({"export", "--replace", "pic.scr", "x.tap"}, folder).exitCode, 2);
  WriteBytes(folder.file("bad.trd"), std::vector<uint8_t>(4096, 0));
  const CliRun bad = RunCli({"list", "bad.trd"}, folder);
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_TRUE(Has(bad.err, "bad.trd")) << bad.err;
}

}  // namespace
}  // namespace tavlin::test
