// decode's and convert --preview's drawing options, read back from the PNGs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "picture/qt/image_files.h"
#include "screen/layout.h"
#include "screen/screen_decode.h"
#include "support/noise_bytes.h"
#include "support/read_image.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"
#include "support/usage_errors.h"

namespace tavlin::test {
namespace {

ScreenBytes Part(const ScreenBytes& list, int from, int size) {
  ScreenBytes part;
  part.assign(list.begin() + from, list.begin() + from + size);
  return part;
}

class CliPreviewOptions : public ::testing::Test {
 protected:
  // Writes `bytes` as `name` and decodes it with `options` into out.png.
  CliRun Decode(const std::string& name, const ScreenBytes& bytes, std::vector<std::string> options) {
    WriteBytes(folder.file(name), bytes);
    std::vector<std::string> args = {"decode", name, "out.png"};
    args.insert(args.end(), options.begin(), options.end());
    return RunCli(args, folder);
  }
  Bitmap Read(const std::string& name) { return test::ReadImageFile(folder.file(name)); }
  bool Exists(const std::string& name) { return std::filesystem::exists(folder.file(name)); }

  test::TempFolder folder;
};

TEST_F(CliPreviewOptions, DefaultsAreTodaysPreviewByteForByte) {
  for (const ScreenModeInfo& mode : AllScreenModes()) {
    const ScreenBytes bytes = test::NoiseBytes(mode.rawSize, 21);
    const std::string name = "s." + std::string(mode.extensions.substr(0, mode.extensions.find(';')));
    ASSERT_EQ(Decode(name, bytes, {}).exitCode, 0) << mode.name;
    const std::vector<uint8_t> plain = ReadBytes(folder.file("out.png"));
    EXPECT_EQ(plain, EncodePng(DecodeScreen(mode.mode, bytes))) << mode.name;
    ASSERT_EQ(Decode(name, bytes, {"--render", "preview", "--palette", "tavlin", "--scale", "1"}).exitCode, 0);
    EXPECT_EQ(ReadBytes(folder.file("out.png")), plain) << mode.name;
  }
}

TEST_F(CliPreviewOptions, ScaleThreeMakesEachPixelThreeByThree) {
  const ScreenBytes bytes = test::NoiseBytes(kGigaScreenSize, 4);
  const CliRun run = Decode("s.gsc", bytes, {"--scale", "3"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Bitmap big = Read("out.png"), preview = DecodeScreen(ScreenMode::GigaScreen, bytes);
  ASSERT_EQ(big.width(), 768);
  ASSERT_EQ(big.height(), 576);
  for (int y = 0; y < big.height(); ++y)
    for (int x = 0; x < big.width(); ++x) ASSERT_EQ(big.pixel(x, y), preview.pixel(x / 3, y / 3)) << x << "," << y;
}

TEST_F(CliPreviewOptions, FramesAreWrittenBesideThePreview) {
  const ScreenBytes giga = test::NoiseBytes(kGigaScreenSize, 8);
  ASSERT_EQ(Decode("s.gsc", giga, {"--frames", "--render", "linear"}).exitCode, 0);
  EXPECT_EQ(Read("out-1.png"), DecodeScreen(ScreenMode::Normal, Part(giga, 0, kScreenSize)));
  EXPECT_EQ(Read("out-2.png"), DecodeScreen(ScreenMode::Normal, Part(giga, kScreenSize, kScreenSize)));
  EXPECT_FALSE(Exists("out-3.png"));
  EXPECT_NE(Read("out.png"), DecodeScreen(ScreenMode::GigaScreen, giga));  // the linear blend, not the preview

  const ScreenBytes mcx = test::NoiseBytes(kDoubleMultiColorSize, 8);
  ASSERT_EQ(Decode("s.mcx", mcx, {"--frames", "--render", "frame:2"}).exitCode, 0);
  EXPECT_EQ(Read("out.png"), DecodeScreen(ScreenMode::MultiColor, Part(mcx, kMultiColorSize, kMultiColorSize)));
  EXPECT_EQ(Read("out-2.png"), Read("out.png"));

  std::filesystem::remove(folder.file("out-2.png"));
  ASSERT_EQ(Decode("s.scr", Part(giga, 0, kScreenSize), {"--frames"}).exitCode, 0);
  EXPECT_EQ(Read("out-1.png"), Read("out.png"));
  EXPECT_FALSE(Exists("out-2.png"));

  ScreenBytes planes;
  planes.assign(kThreeColorSize, 0);
  std::fill(planes.begin() + kBitmapSize, planes.begin() + 2 * kBitmapSize, 0xFF);  // green everywhere
  ASSERT_EQ(Decode("s.rgb", planes, {"--frames", "--palette", "fuse", "--scale", "2"}).exitCode, 0);
  EXPECT_EQ(Read("out-1.png").pixel(9, 9), kBlack);
  EXPECT_EQ(Read("out-2.png").pixel(9, 9), ColorRef::fromRgb(0, 255, 0));
  EXPECT_EQ(Read("out-3.png").pixel(511, 383), kBlack);
}

TEST_F(CliPreviewOptions, APaletteFilesColoursAppear) {
  std::string text = "# index: red green blue\n";
  for (int i = 0; i < 16; ++i) text += (i == 3 ? "123456" : i == 14 ? "abcdef" : "000000") + std::string("\n");
  WriteBytes(folder.file("my.pal"), std::vector<uint8_t>(text.begin(), text.end()));
  ScreenBytes screen;
  screen.assign(kScreenSize, 0);
  screen[0] = 0xF0;                                          // pixels 0-3 ink, 4-7 paper
  screen[size_t(AttributeOffset(0, 0))] = 3;                // magenta ink, black paper
  screen[size_t(AttributeOffset(0, 1))] = 0x40 | (6 << 3);  // bright yellow paper
  const CliRun run = Decode("s.scr", screen, {"--palette", "my.pal"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Bitmap out = Read("out.png");
  EXPECT_EQ(out.pixel(0, 0), ColorRef::fromRgb(0x12, 0x34, 0x56));
  EXPECT_EQ(out.pixel(4, 0), kBlack);
  EXPECT_EQ(out.pixel(8, 7), ColorRef::fromRgb(0xAB, 0xCD, 0xEF));
}

TEST_F(CliPreviewOptions, ABadPaletteFileIsRefusedAndNothingIsWritten) {
  WriteBytes(folder.file("bad.pal"), {'0', '0', '0', '0', '0', '0', '\n', 'x', 'y', 'z', '\n'});
  WriteBytes(folder.file("out.png"), {'o', 'l', 'd'});
  const ScreenBytes screen = test::NoiseBytes(kScreenSize, 2);
  const CliRun decode = Decode("s.scr", screen, {"--frames", "--palette", "bad.pal"});
  EXPECT_EQ(decode.exitCode, 1);
  EXPECT_TRUE(Has(decode.err, "bad.pal: line 2: 'xyz' is not a colour")) << decode.err;
  EXPECT_EQ(ReadBytes(folder.file("out.png")), std::vector<uint8_t>({'o', 'l', 'd'}));
  EXPECT_FALSE(Exists("out-1.png"));

  const CliRun convert = RunCli({"convert", "--sample", "c.scr", "--preview", "c.png", "--palette", "bad.pal"}, folder);
  EXPECT_EQ(convert.exitCode, 1);
  EXPECT_TRUE(Has(convert.err, "bad.pal: line 2")) << convert.err;
  EXPECT_FALSE(Exists("c.scr"));
  EXPECT_FALSE(Exists("c.png"));
}

TEST_F(CliPreviewOptions, ConvertPreviewTakesTheSameOptionsAsDecode) {
  const std::vector<std::string> options = {"--render", "linear", "--palette", "mame", "--scale", "2", "--frames"};
  std::vector<std::string> convert = {"convert", "--sample", "-m", "mcx", "c.mcx", "--preview", "c.png"};
  convert.insert(convert.end(), options.begin(), options.end());
  ASSERT_EQ(RunCli(convert, folder).exitCode, 0);
  std::vector<std::string> decode = {"decode", "c.mcx", "d.png"};
  decode.insert(decode.end(), options.begin(), options.end());
  ASSERT_EQ(RunCli(decode, folder).exitCode, 0);
  for (const char* suffix : {"", "-1", "-2"})
    EXPECT_EQ(ReadBytes(folder.file("c" + std::string(suffix) + ".png")),
              ReadBytes(folder.file("d" + std::string(suffix) + ".png")))
        << suffix;
  EXPECT_EQ(Read("c.png").width(), 512);
}

TEST_F(CliPreviewOptions, PaletteListAndUsageErrors) {
  const CliRun list = RunCli({"decode", "--palette", "help"}, folder);
  EXPECT_EQ(list.exitCode, 0);
  for (const char* name : {"tavlin", "fuse", "mame", "zesarux-old", "zesarux-real"})
    EXPECT_TRUE(Has(list.out, name)) << list.out;

  WriteBytes(folder.file("s.scr"), test::NoiseBytes(kScreenSize, 1));
  const std::vector<UsageCase> cases = {
      {{"decode", "s.scr", "o.png", "--render", "frame:2"}, "Normal Screen has 1 frame"},
      {{"decode", "-m", "3c", "s.scr", "o.png", "--render", "frame:4"}, "3-Color has 3 frames"},
      {{"decode", "s.scr", "o.png", "--render", "blend"}, "--render takes preview, linear or frame:N"},
      {{"decode", "s.scr", "o.png", "--scale", "0"}, "--scale takes a whole number from 1 to 16"},
      {{"decode", "s.scr", "o.png", "--scale", "2.5"}, "--scale takes a whole number"},
      {{"decode", "s.scr", "o.png", "--apng"}, "no APNG support"},
      {{"convert", "--sample", "c.scr", "--frames"}, "give --preview FILE"},
  };
  ExpectUsageErrors(cases, folder);
  EXPECT_FALSE(Exists("o.png"));
  EXPECT_FALSE(Exists("c.scr"));
}

// The 3-Color preview shows each plane's channel fully on: a palette there is
// warned of once, and still drawn, since a script may give it for every mode.
TEST_F(CliPreviewOptions, APaletteTheThreeColorPreviewDoesNotUseIsWarnedOf) {
  const ScreenBytes planes = test::NoiseBytes(kThreeColorSize, 5);
  const std::string warning = "warning: --palette does not change a 3-Color preview";
  ASSERT_EQ(Decode("s.rgb", planes, {}).exitCode, 0);
  const std::vector<uint8_t> plain = ReadBytes(folder.file("out.png"));
  const CliRun warned = Decode("s.rgb", planes, {"--palette", "fuse"});
  ASSERT_EQ(warned.exitCode, 0) << warned.err;
  EXPECT_TRUE(Has(warned.err, warning)) << warned.err;
  EXPECT_EQ(warned.err.find(warning), warned.err.rfind(warning));
  EXPECT_EQ(ReadBytes(folder.file("out.png")), plain);
  for (const std::vector<std::string>& options : std::vector<std::vector<std::string>>{
           {"--palette", "fuse", "--render", "linear"}, {"--palette", "fuse", "--frames"}, {"--palette", "fuse", "-q"}}) {
    const CliRun run = Decode("s.rgb", planes, options);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(Has(run.err, "warning")) << options[2] << ": " << run.err;
  }
  EXPECT_FALSE(Has(Decode("s.scr", test::NoiseBytes(kScreenSize, 5), {"--palette", "fuse"}).err, "warning"));

  std::filesystem::copy_file(folder.file("out.png"), folder.file("copy.png"));
  const CliRun batch = RunCli({"convert", "-m", "3c", "--palette", "fuse", "-o", "o", "--preview-dir", "p", "out.png",
                               "copy.png"}, folder);
  EXPECT_EQ(batch.exitCode, 0) << batch.err;
  EXPECT_TRUE(Has(batch.err, warning)) << batch.err;
  EXPECT_EQ(batch.err.find(warning), batch.err.rfind(warning)) << batch.err;
}

}  // namespace
}  // namespace tavlin::test
