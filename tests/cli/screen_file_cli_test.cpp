#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "picture/qt/image_files.h"
#include "support/read_image.h"
#include "screen/hobeta.h"
#include "screen/layout.h"
#include "screen/plus3dos.h"
#include "screen/screen_decode.h"
#include "screen/screen_mode.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"
#include "support/usage_errors.h"

namespace tavlin::test {
namespace {

std::vector<uint8_t> Pattern(int size) {
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  for (int i = 0; i < size; ++i) bytes[size_t(i)] = uint8_t((i * 29 + i / 97) ^ (i >> 4));
  return bytes;
}

std::string DefaultExtension(const ScreenModeInfo& mode) {
  return std::string(mode.extensions.substr(0, mode.extensions.find(';')));
}

class CliScreenFileTest : public ::testing::Test {
 protected:
  TempFolder folder;
};

TEST_F(CliScreenFileTest, DecodeWritesThePreviewOfEveryModesFile) {
  for (const ScreenModeInfo& mode : AllScreenModes()) {
    ScreenBytes list;
    list = Pattern(mode.rawSize);
    const std::string raw = "screen." + DefaultExtension(mode), png = std::string(mode.name) + ".png";
    WriteBytes(folder.file(raw), list);
    const CliRun run = RunCli({"decode", raw, png}, folder);
    ASSERT_EQ(run.exitCode, 0) << mode.name << ": " << run.err;
    EXPECT_EQ(test::ReadImageFile(folder.file(png)), DecodeScreen(mode.mode, list)) << mode.name;
    EXPECT_TRUE(Has(run.out, std::string(mode.title))) << run.out;
    EXPECT_TRUE(Has(run.out, "raw")) << run.out;
    EXPECT_TRUE(Has(run.out, std::to_string(mode.rawSize))) << run.out;
    EXPECT_TRUE(Has(run.out, "complete")) << run.out;

    ScreenBytes file;
    BuildHobetaHeader("screen.$c", int(list.size()), file);
    file.insert(file.end(), list.begin(), list.end());
    WriteBytes(folder.file("screen.$c"), file);
    const CliRun hobeta = RunCli({"decode", "-m", std::string(mode.name), "screen.$c", "h.png"}, folder);
    ASSERT_EQ(hobeta.exitCode, 0) << mode.name << ": " << hobeta.err;
    EXPECT_EQ(test::ReadImageFile(folder.file("h.png")), DecodeScreen(mode.mode, list)) << mode.name;
    EXPECT_TRUE(Has(hobeta.out, "Hobeta")) << hobeta.out;
  }
}

TEST_F(CliScreenFileTest, DecodeOfAShortFileSucceedsAndSaysShort) {
  WriteBytes(folder.file("part.mc"), Pattern(1000));
  const CliRun run = RunCli({"decode", "part.mc", "part.png"}, folder);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(Has(run.out, "1000 of 12288")) << run.out;
  EXPECT_TRUE(Has(run.out, "short")) << run.out;
  EXPECT_TRUE(Has(run.err, "part.mc")) << run.err;
  EXPECT_TRUE(std::filesystem::exists(folder.file("part.png")));
}

// A Hobeta file under a raw name is read as Hobeta, and a longer file names the
// bytes it ignored, each in one line on standard error.
TEST_F(CliScreenFileTest, DecodeNotesHobetaUnderARawNameAndIgnoredBytes) {
  ScreenBytes file;
  BuildHobetaHeader("pic.scr", 6912, file);
  const std::vector<uint8_t> screen = Pattern(6912);
  file.insert(file.end(), screen.begin(), screen.end());
  WriteBytes(folder.file("pic.scr"), file);
  const CliRun hobeta = RunCli({"decode", "pic.scr", "h.png"}, folder);
  ASSERT_EQ(hobeta.exitCode, 0) << hobeta.err;
  ScreenBytes list;
  list = screen;
  EXPECT_EQ(test::ReadImageFile(folder.file("h.png")), DecodeScreen(ScreenMode::Normal, list));
  EXPECT_TRUE(Has(hobeta.out, "Hobeta")) << hobeta.out;
  EXPECT_EQ(hobeta.err, "note: pic.scr starts with a Hobeta header, so it was read as a Hobeta file.\n");

  file.push_back(0);
  WriteBytes(folder.file("long.scr"), file);
  const CliRun longer = RunCli({"decode", "long.scr", "l.png"}, folder);
  ASSERT_EQ(longer.exitCode, 0) << longer.err;
  EXPECT_TRUE(Has(longer.out, "raw")) << longer.out;
  EXPECT_EQ(longer.err,
            "note: long.scr is longer than this mode needs: its last 18 bytes were ignored.\n"
            "note: long.scr is 6930 bytes, which fits no layout of this mode: expected 6912 bytes raw, 6929 with a "
            "Hobeta header or 7040 with a +3DOS header.\n");
}

TEST_F(CliScreenFileTest, DecodeReadsMltAndPlus3DosFilesAsTheirRawScreen) {
  ScreenBytes mc;
  mc = Pattern(kMultiColorSize);
  std::vector<uint8_t> mlt = mc;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int c = 0; c < kByteColumns; ++c) mlt[size_t(ScreenOffset(y, c))] = mc[size_t(PlainOffset(y, c))];
  WriteBytes(folder.file("shot.mlt"), mlt);
  const CliRun fromMlt = RunCli({"decode", "shot.mlt", "mlt.png"}, folder);
  ASSERT_EQ(fromMlt.exitCode, 0) << fromMlt.err;
  EXPECT_EQ(test::ReadImageFile(folder.file("mlt.png")), DecodeScreen(ScreenMode::MultiColor, mc));
  EXPECT_TRUE(Has(fromMlt.out, "MultiColor (mc), .mlt, 12288 of 12288")) << fromMlt.out;
  // On standard input, --input-format mlt tells the layout and the mode.
  const CliRun piped = RunCli({"decode", "--input-format", "mlt", "-", "piped.png"}, folder, "shot.mlt");
  ASSERT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_EQ(test::ReadImageFile(folder.file("piped.png")), DecodeScreen(ScreenMode::MultiColor, mc));

  ScreenBytes screen;
  screen = Pattern(kScreenSize);
  std::vector<uint8_t> disk(kPlus3DosHeaderSize, 0);
  const std::string signature = "PLUS3DOS\x1A";
  std::copy(signature.begin(), signature.end(), disk.begin());
  for (int i = 0; i < kPlus3DosHeaderSize - 1; ++i) disk.back() = uint8_t(disk.back() + disk[size_t(i)]);
  disk.insert(disk.end(), screen.begin(), screen.end());
  WriteBytes(folder.file("disk.scr"), disk);
  const CliRun fromDisk = RunCli({"decode", "disk.scr", "disk.png"}, folder);
  ASSERT_EQ(fromDisk.exitCode, 0) << fromDisk.err;
  EXPECT_EQ(test::ReadImageFile(folder.file("disk.png")), DecodeScreen(ScreenMode::Normal, screen));
  EXPECT_EQ(fromDisk.err, "note: disk.scr starts with a +3DOS header, which was skipped.\n");
  const CliRun pipedDisk = RunCli({"decode", "-m", "ns", "-", "piped-disk.png"}, folder, "disk.scr");
  ASSERT_EQ(pipedDisk.exitCode, 0) << pipedDisk.err;
  EXPECT_EQ(test::ReadImageFile(folder.file("piped-disk.png")), DecodeScreen(ScreenMode::Normal, screen));
}

TEST_F(CliScreenFileTest, DecodeFailuresAndUsageErrors) {
  WriteBytes(folder.file("pic.$c"), Pattern(6929));
  const CliRun noMode = RunCli({"decode", "pic.$c", "out.png"}, folder);
  EXPECT_EQ(noMode.exitCode, 2);
  EXPECT_TRUE(Has(noMode.err, "--mode")) << noMode.err;

  const CliRun missing = RunCli({"decode", "missing.scr", "out.png"}, folder);
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(Has(missing.err, "missing.scr")) << missing.err;
  EXPECT_FALSE(std::filesystem::exists(folder.file("out.png")));

  EXPECT_EQ(RunCli({"decode", "pic.$c"}, folder).exitCode, 2);
}

// decode and export read SCREENFILE, -m and --input-format alike; each names its own second file.
TEST_F(CliScreenFileTest, DecodeAndExportShareTheirScreenFileUsage) {
  WriteBytes(folder.file("pic.scr"), Pattern(6912));
  const std::vector<UsageCase> cases = {
      {{"decode", "pic.scr"}, "expected SCREENFILE and PREVIEW.png"},
      {{"decode", "pic.scr", "a.png", "b.png"}, "expected SCREENFILE and PREVIEW.png"},
      {{"export", "pic.scr"}, "expected SCREENFILE and OUTPUT"},
      {{"decode", "-m", "xyz", "pic.scr", "o.png"}, "unknown mode 'xyz'"},
      {{"export", "--mode=xyz", "pic.scr", "o.tap"}, "unknown mode 'xyz'"},
      {{"export", "--input-format", "zz", "-", "o.tap"}, "--input-format takes scr, mc, mlt"},
      {{"export", "--input-format", "scr", "pic.scr", "o.tap"}, "--input-format goes with -"},
      {{"export", "--replace", "pic.scr", "o.tap"}, "--replace goes with a .trd or .scl OUTPUT"},
      {{"decode", "--replace", "pic.scr", "o.png"}, "unknown option --replace"},
      {{"export", "--strict", "pic.scr", "o.tap"}, "unknown option --strict"},
  };
  ExpectUsageErrors(cases, folder);
  const CliRun strict = RunCli({"decode", "--strict", "-m", "ns", "pic.scr", "o.png"}, folder);
  EXPECT_EQ(strict.exitCode, 0) << strict.err;
}

TEST_F(CliScreenFileTest, ConvertHobetaOptionsAreChecked) {
  const CliRun noMode = RunCli({"convert", "--sample", "PIC.$C"}, folder);
  EXPECT_EQ(noMode.exitCode, 2);
  EXPECT_TRUE(Has(noMode.err, "--mode")) << noMode.err;
  EXPECT_EQ(RunCli({"convert", "--sample", "--raw", "PIC.$C"}, folder).exitCode, 2);
  EXPECT_EQ(RunCli({"convert", "--sample", "--hobeta", "--raw", "-m", "ns", "PIC.$C"}, folder).exitCode, 2);
  EXPECT_FALSE(std::filesystem::exists(folder.file("PIC.$C")));
}

// The converter's bytes as a file: raw, or after the header the extension or the option asks for.
TEST_F(CliScreenFileTest, ConvertWritesRawOrHobeta) {
  const CliRun hobeta = RunCli({"convert", "--sample", "-m", "ns", "--hobeta", "PIC.$C"}, folder);
  ASSERT_EQ(hobeta.exitCode, 0) << hobeta.err;
  const std::vector<uint8_t> file = ReadBytes(folder.file("PIC.$C"));
  ASSERT_EQ(file.size(), 6929u);
  EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 17),
            (std::vector<uint8_t>{0x50, 0x49, 0x43, 0x20, 0x20, 0x20, 0x20, 0x20, 0x43, 0xFF, 0xB7, 0x00, 0x1B, 0x00,
                                  0x1B, 0x14, 0xAF}));

  ASSERT_EQ(RunCli({"convert", "--sample", "-m", "ns", "--raw", "raw.$c"}, folder).exitCode, 0);
  ASSERT_EQ(RunCli({"convert", "--sample", "-m", "ns", "auto.$c"}, folder).exitCode, 0);
  ASSERT_EQ(RunCli({"convert", "--sample", "--hobeta", "x.scr"}, folder).exitCode, 0);
  EXPECT_EQ(ReadBytes(folder.file("raw.$c")), std::vector<uint8_t>(file.begin() + 17, file.end()));
  EXPECT_EQ(ReadBytes(folder.file("auto.$c")).size(), 6929u);
  const std::vector<uint8_t> scr = ReadBytes(folder.file("x.scr"));
  ASSERT_EQ(scr.size(), 6929u);
  EXPECT_EQ(scr[8], 'R');
}

}  // namespace
}  // namespace tavlin::test
