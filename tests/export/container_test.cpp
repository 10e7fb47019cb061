// The tapes, snapshots and .mlt files read back with libspectrum: blocks,
// headers and checksums; machine, registers, paging and memory; the screen
// bytes where the machine shows them, equal to the raw file's.
#include <gtest/gtest.h>

#include <string>

#include "export/export_format.h"
#include "export/spectrum_program.h"
#include "export/tape_file.h"
#include "export_test_util.h"
#include "base/error.h"
#include "screen/screen_file.h"
#include "support/temp_folder.h"

namespace tavlin::test {
namespace {

std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, size_t from, size_t size) {
  return std::vector<uint8_t>(bytes.begin() + from, bytes.begin() + from + size);
}

struct SnapshotCase {
  ScreenMode mode;
  ExportKind kind;
  libspectrum_machine machine;
  int pagingPort;  // -1: a machine without one
};

class SnapshotReadBack : public testing::TestWithParam<SnapshotCase> {};

TEST_P(SnapshotReadBack, NamesTheMachineAndHoldsTheScreenWhereItShows) {
  const SnapshotCase c = GetParam();
  const ScreenBytes raw = NoiseScreen(c.mode);
  const std::vector<uint8_t> file = ExportBytes(c.mode, raw, c.kind, "a");
  SnapPointer snap = NewSnap();
  libspectrum_snap* s = snap.get();
  ASSERT_EQ(libspectrum_snap_read(s, file.data(), file.size(), SnapshotType(c.kind), nullptr), LIBSPECTRUM_ERROR_NONE);

  EXPECT_EQ(libspectrum_snap_machine(s), c.machine);
  EXPECT_EQ(libspectrum_snap_iff1(s), 0);
  EXPECT_EQ(libspectrum_snap_out_ula(s) & 7, 0) << "black border";
  if (c.pagingPort >= 0) {
    EXPECT_EQ(libspectrum_snap_out_128_memoryport(s), c.pagingPort);
  }
  EXPECT_EQ(libspectrum_snap_out_scld_dec(s), c.mode == ScreenMode::MultiColor ? 2 : 0) << "Timex screen mode";

  // The start address and the stack lie in the viewer, in bank 2.
  const SpectrumProgram program = BuildSpectrumProgram(c.mode, raw);
  const uint16_t pc = libspectrum_snap_pc(s), sp = libspectrum_snap_sp(s);
  const uint16_t viewerEnd = uint16_t(program.viewer.address + program.viewer.bytes.size());
  EXPECT_TRUE(pc >= program.viewer.address && pc < viewerEnd) << pc;
  EXPECT_TRUE(sp > program.viewer.address && sp <= viewerEnd) << sp;
  const std::vector<uint8_t> bank2(libspectrum_snap_pages(s, 2), libspectrum_snap_pages(s, 2) + kBankSize);
  EXPECT_EQ(Slice(bank2, program.viewer.address % kBankSize, size_t(pc - program.viewer.address) + 1),
            Slice(program.viewer.bytes, 0, size_t(pc - program.viewer.address) + 1));

  const std::vector<uint8_t> bank5(libspectrum_snap_pages(s, 5), libspectrum_snap_pages(s, 5) + kBankSize);
  switch (c.mode) {
    case ScreenMode::Normal: EXPECT_EQ(Slice(bank5, 0, kScreenSize), raw); break;
    case ScreenMode::GigaScreen: {
      const std::vector<uint8_t> bank7(libspectrum_snap_pages(s, 7), libspectrum_snap_pages(s, 7) + kBankSize);
      EXPECT_EQ(Slice(bank5, 0, kScreenSize), Slice(raw, 0, kScreenSize));
      EXPECT_EQ(Slice(bank7, 0, kScreenSize), Slice(raw, kScreenSize, kScreenSize));
      break;
    }
    case ScreenMode::MultiColor:
      // Hi-colour: bitmap at 0x4000 and attributes at 0x6000, both in screen order.
      for (int y = 0; y < kScreenHeight; ++y)
        for (int col = 0; col < kByteColumns; ++col) {
          ASSERT_EQ(bank5[size_t(ScreenOffset(y, col))], raw[size_t(PlainOffset(y, col))]) << y;
          ASSERT_EQ(bank5[size_t(0x2000 + ScreenOffset(y, col))], raw[size_t(kBitmapSize + PlainOffset(y, col))]);
        }
      break;
    case ScreenMode::ThreeColor:
      // The first frame shows the red plane, bright red ink on black.
      EXPECT_EQ(Slice(bank5, 0, kBitmapSize), Slice(raw, 0, kBitmapSize));
      EXPECT_EQ(Slice(bank5, kBitmapSize, kAttributeSize), std::vector<uint8_t>(kAttributeSize, 0x42));
      break;
    default: FAIL();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Export, SnapshotReadBack,
    testing::ValuesIn(std::vector<SnapshotCase>{
        {ScreenMode::Normal, ExportKind::Sna, LIBSPECTRUM_MACHINE_48, -1},
        {ScreenMode::Normal, ExportKind::Szx, LIBSPECTRUM_MACHINE_48, -1},
        {ScreenMode::Normal, ExportKind::Z80, LIBSPECTRUM_MACHINE_48, -1},
        {ScreenMode::GigaScreen, ExportKind::Sna, LIBSPECTRUM_MACHINE_PENT, 0x17},  // the 128K .sna layout
        {ScreenMode::GigaScreen, ExportKind::Szx, LIBSPECTRUM_MACHINE_128, 0x17},
        {ScreenMode::GigaScreen, ExportKind::Z80, LIBSPECTRUM_MACHINE_128, 0x17},
        {ScreenMode::MultiColor, ExportKind::Szx, LIBSPECTRUM_MACHINE_TC2048, -1},
        {ScreenMode::MultiColor, ExportKind::Z80, LIBSPECTRUM_MACHINE_TC2048, -1},
        {ScreenMode::ThreeColor, ExportKind::Sna, LIBSPECTRUM_MACHINE_PENT, 0x10},
        {ScreenMode::ThreeColor, ExportKind::Szx, LIBSPECTRUM_MACHINE_PENT, 0x10},
        {ScreenMode::ThreeColor, ExportKind::Z80, LIBSPECTRUM_MACHINE_PENT, 0x10},
    }),
    [](const testing::TestParamInfo<SnapshotCase>& info) {
      return std::string(ModeInfo(info.param.mode).name) + "_" + Extension(info.param.kind);
    });

// A header block: flag 0, type, name, length, two parameters, checksum.
struct Header {
  int type;
  std::string name;
  size_t length, param1, param2;
};

Header ReadHeader(const std::vector<uint8_t>& block) {
  return {block[1], std::string(block.begin() + 2, block.begin() + 12), Word(block, 12), Word(block, 14),
          Word(block, 16)};
}

struct TapeCase {
  ScreenMode mode;
  ExportKind kind;
};

class TapeReadBack : public testing::TestWithParam<TapeCase> {};

TEST_P(TapeReadBack, HoldsTheLoaderTheViewerAndTheScreenInCheckedBlocks) {
  const auto [mode, kind] = GetParam();
  const ScreenBytes raw = NoiseScreen(mode);
  const std::string path = "/tmp/some folder/Sunset.over.the.sea." + Extension(kind);
  const std::vector<uint8_t> file = ExportBytes(mode, raw, kind, path);

  libspectrum_id_t type;
  ASSERT_EQ(libspectrum_identify_file_raw(&type, path.c_str(), file.data(), file.size()), LIBSPECTRUM_ERROR_NONE);
  EXPECT_EQ(type, kind == ExportKind::Tap ? LIBSPECTRUM_ID_TAPE_TAP : LIBSPECTRUM_ID_TAPE_TZX);

  const auto blocks = TapeBlocks(file);
  ASSERT_EQ(blocks.size() % 2, 0u);
  for (size_t i = 0; i < blocks.size(); ++i) {
    uint8_t sum = 0;
    for (const uint8_t b : blocks[i]) sum ^= b;
    EXPECT_EQ(sum, 0) << "checksum of block " << i;
    EXPECT_EQ(blocks[i][0], i % 2 ? 0xff : 0x00) << "a header, then its data";
    if (i % 2 == 0) {
      ASSERT_EQ(blocks[i].size(), 19u);
      const Header h = ReadHeader(blocks[i]);
      EXPECT_EQ(h.name, "Sunset.ove") << "the output's name, first 10 characters";
      EXPECT_EQ(h.length + 2, blocks[i + 1].size()) << "block " << i;
      EXPECT_EQ(h.type, i == 0 ? 0 : 3) << "a program, then bytes";
    }
  }
  const Header program = ReadHeader(blocks[0]);
  EXPECT_EQ(program.param1, 10u) << "autostart line";
  EXPECT_EQ(program.param2, program.length) << "no variables";

  // The data blocks after the loader (and the viewer), where they load, with what.
  std::vector<std::pair<size_t, std::vector<uint8_t>>> data;
  const size_t first = mode == ScreenMode::Normal ? 2 : 4;
  for (size_t i = first; i < blocks.size(); i += 2)
    data.emplace_back(ReadHeader(blocks[i]).param1, Slice(blocks[i + 1], 1, blocks[i + 1].size() - 2));
  switch (mode) {
    case ScreenMode::Normal: {
      // 10 LOAD ""SCREEN$, then 20 BORDER 0: PAUSE 0 to keep the screen from the OK report.
      const std::vector<uint8_t> loader = {0x00, 0x0a, 0x05, 0x00, 0xef, '"', '"', 0xaa, 0x0d,
                                           0x00, 0x14, 0x12, 0x00, 0xe7, '0', 0x0e, 0, 0, 0, 0, 0, ':',
                                           0xf2, '0', 0x0e, 0, 0, 0, 0, 0, 0x0d};
      EXPECT_EQ(Slice(blocks[1], 1, blocks[1].size() - 2), loader);
      ASSERT_EQ(data.size(), 1u);
      EXPECT_EQ(data[0].first, 16384u);
      EXPECT_EQ(data[0].second, raw);
      break;
    }
    case ScreenMode::GigaScreen:
      ASSERT_EQ(data.size(), 2u);
      EXPECT_EQ(data[0], std::make_pair(size_t(0x4000), Slice(raw, 0, kScreenSize)));
      EXPECT_EQ(data[1], std::make_pair(size_t(0xc000), Slice(raw, kScreenSize, kScreenSize)));
      break;
    case ScreenMode::MultiColor:
      ASSERT_EQ(data.size(), 2u);
      EXPECT_EQ(data[0].first, 0x4000u);
      EXPECT_EQ(data[1].first, 0x6000u);
      for (int y = 0; y < kScreenHeight; ++y) {
        ASSERT_EQ(data[0].second[size_t(ScreenOffset(y, 5))], raw[size_t(PlainOffset(y, 5))]);
        ASSERT_EQ(data[1].second[size_t(ScreenOffset(y, 5))], raw[size_t(kBitmapSize + PlainOffset(y, 5))]);
      }
      break;
    case ScreenMode::ThreeColor:
      ASSERT_EQ(data.size(), 3u) << "one block of drawing code for each plane";
      for (const auto& [address, bytes] : data) EXPECT_EQ(address, 0xc000u);
      break;
    default: FAIL();
  }
}

INSTANTIATE_TEST_SUITE_P(Export, TapeReadBack,
                         testing::ValuesIn(std::vector<TapeCase>{
                             {ScreenMode::Normal, ExportKind::Tap}, {ScreenMode::Normal, ExportKind::Tzx},
                             {ScreenMode::GigaScreen, ExportKind::Tap}, {ScreenMode::MultiColor, ExportKind::Tzx},
                             {ScreenMode::ThreeColor, ExportKind::Tap}}),
                         [](const testing::TestParamInfo<TapeCase>& info) {
                           return std::string(ModeInfo(info.param.mode).name) + "_" +
                                  Extension(info.param.kind);
                         });

TEST(TapeName, KeepsTenPrintableCharactersAndPadsWithBlanks) {
  EXPECT_EQ(TapeName("pic"), "pic       ");
  EXPECT_EQ(TapeName("a-very-long-name"), "a-very-lon");
  EXPECT_EQ(TapeName("b\xc3\xbcro\tx"), "b??ro?x   ") << "each byte of a multi-byte character";
}

TEST(MltExport, IsTheBitmapInScreenOrderThenTheAttributes) {
  const ScreenBytes raw = NoiseScreen(ScreenMode::MultiColor);
  const std::vector<uint8_t> mlt = ExportBytes(ScreenMode::MultiColor, raw, ExportKind::Mlt, "x.mlt");
  ASSERT_EQ(mlt.size(), size_t(kMultiColorSize));
  for (int y = 0; y < kScreenHeight; ++y)
    for (int c = 0; c < kByteColumns; ++c) ASSERT_EQ(mlt[size_t(ScreenOffset(y, c))], raw[size_t(PlainOffset(y, c))]);
  EXPECT_EQ(Slice(mlt, kBitmapSize, kBitmapSize), Slice(raw, kBitmapSize, kBitmapSize));
  libspectrum_id_t type;
  ASSERT_EQ(libspectrum_identify_file_raw(&type, "x.mlt", mlt.data(), mlt.size()), LIBSPECTRUM_ERROR_NONE);
  EXPECT_EQ(type, LIBSPECTRUM_ID_SCREEN_MLT);

  // Loaded back on the MultiColor page, it is the raw screen again.
  const test::TempFolder folder;
  WriteBytes(folder.file("x.mlt"), mlt);
  EXPECT_EQ(LoadScreenFile(folder.file("x.mlt"), ScreenMode::MultiColor).bytes, raw);
}

TEST(ExportRefusal, NamesTheModeTheContainerAndTheReason) {
  struct Refused {
    ScreenMode mode;
    ExportKind kind;
    const char* message;
  };
  const Refused cases[] = {
      {ScreenMode::DoubleMultiColor, ExportKind::Tap,
       "Cannot write Double MultiColor as a .tap tape: no Spectrum-family machine shows two hi-colour screens"},
      {ScreenMode::DoubleMultiColor, ExportKind::Szx, "Cannot write Double MultiColor as a .szx snapshot: no Spectrum"},
      {ScreenMode::MultiColor, ExportKind::Sna,
       "Cannot write MultiColor as a .sna snapshot: only the Timex TC2048's hi-colour mode shows MultiColor"},
      {ScreenMode::Normal, ExportKind::Mlt, "Cannot write Normal Screen as a .mlt multicolour screen: a .mlt file"},
      {ScreenMode::DoubleMultiColor, ExportKind::Mlt, "Cannot write Double MultiColor as a .mlt"},
      {ScreenMode::UlaPlus, ExportKind::Sna, "Cannot write ULAplus as a .sna snapshot: of the snapshots only a .szx"},
      {ScreenMode::UlaPlus, ExportKind::Z80, "Cannot write ULAplus as a .z80 snapshot: of the snapshots only a .szx"},
  };
  for (const Refused& c : cases) {
    try {
      ExportBytes(c.mode, NoiseScreen(c.mode), c.kind, "out");
      ADD_FAILURE() << c.message;
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

TEST(ExportKind, ComesFromTheExtensionInAnyCase) {
  EXPECT_EQ(ExportKindFromPath("a/b.TZX"), ExportKind::Tzx);
  EXPECT_EQ(ExportKindFromPath("shot.Mlt"), ExportKind::Mlt);
  EXPECT_EQ(ExportKindFromPath("x.z80"), ExportKind::Z80);
  EXPECT_EQ(ExportKindFromPath("x.scr"), std::nullopt);
  EXPECT_EQ(ExportKindFromPath("tap"), std::nullopt);
}

}  // namespace
}  // namespace tavlin::test
