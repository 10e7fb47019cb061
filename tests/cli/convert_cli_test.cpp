// tavlin-cli convert, run as a separate program, for the modes it converts.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "convert/convert_mc.h"
#include "convert/convert_ns.h"
#include "picture/file_bytes.h"
#include "picture/pnm_file.h"
#include "picture/qt/image_files.h"
#include "support/read_image.h"
#include "picture/sample_picture.h"
#include "base/file_save.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace tavlin::test {
namespace {

class ConvertCli : public testing::Test {
 protected:
  CliRun convert(std::vector<std::string> args) const {
    args.insert(args.begin(), "convert");
    return RunCli(args, folder);
  }
  TempFolder folder;
};

TEST_F(ConvertCli, SampleToNormalScreenWithPreview) {
  const CliRun run = convert({"--sample", "-m", "ns", "out.scr", "--preview", "p.png"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const ConvertResult expected = ConvertNS(SamplePicture());
  const std::vector<uint8_t> bytes = ReadBytes(folder.file("out.scr"));
  EXPECT_EQ(bytes.size(), 6912u);
  EXPECT_EQ(bytes, expected.bytes);
  const Bitmap preview = test::ReadImageFile(folder.file("p.png"));
  EXPECT_EQ(preview.width(), 256);
  EXPECT_EQ(preview.height(), 192);
  EXPECT_EQ(preview, expected.preview);
}

TEST_F(ConvertCli, SampleToMultiColorWithTopPriority) {
  const CliRun run = convert({"--sample", "-m", "mc", "--top", "40", "out.mc"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::atomic<double> top(0.4);
  ConvertOptions options;
  options.topPriority = &top;
  const std::vector<uint8_t> bytes = ReadBytes(folder.file("out.mc"));
  EXPECT_EQ(bytes.size(), 12288u);
  EXPECT_EQ(bytes, ConvertMC(SamplePicture(), options).bytes);
}

TEST_F(ConvertCli, ModeFromTheOutputExtensionInAnyCase) {
  ASSERT_EQ(convert({"--sample", "OUT.SCR"}).exitCode, 0);
  EXPECT_EQ(std::filesystem::file_size(folder.file("OUT.SCR")), 6912u);
  ASSERT_EQ(convert({"--sample", "out.Mc"}).exitCode, 0);
  EXPECT_EQ(std::filesystem::file_size(folder.file("out.Mc")), 12288u);
}

// An uncompressed 24-bit Targa file of the bitmap, rows from the bottom.
std::vector<uint8_t> Targa(const Bitmap& bitmap) {
  const int w = bitmap.width(), h = bitmap.height();
  std::vector<uint8_t> bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, uint8_t(w), uint8_t(w >> 8), uint8_t(h),
                                uint8_t(h >> 8), 24, 0};
  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x) {
      const ColorRef c = bitmap.pixel(x, y);
      bytes.insert(bytes.end(), {c.blue(), c.green(), c.red()});
    }
  return bytes;
}

// Every picture format the loader reads, not only the ones Qt reads, is taken as it is.
TEST_F(ConvertCli, AsIsTakesA256x192PictureOfAnyFormat) {
  const Bitmap picture = SamplePicture();
  WritePng(picture, folder.file("in.png"));
  test::WriteBytes(folder.file("in.tga"), Targa(picture));
  const CliRun run = convert({"--as-is", "in.png", "out.scr", "--timings"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadBytes(folder.file("out.scr")), ConvertNS(picture).bytes);
  for (const char* step : {"load: ", "convert: ", "save: "}) EXPECT_TRUE(Has(run.err, step)) << step;
  EXPECT_TRUE(Has(run.err, " ms\n"));
  EXPECT_FALSE(Has(run.err, "fit: "));

  const CliRun targa = convert({"--as-is", "in.tga", "tga.scr"});
  ASSERT_EQ(targa.exitCode, 0) << targa.err;
  EXPECT_EQ(ReadBytes(folder.file("tga.scr")), ConvertNS(picture).bytes);
}

TEST_F(ConvertCli, AsIsReadsAPixmapAndAPpmPreviewReadsBack) {
  const Bitmap picture = SamplePicture();
  ReplaceFileAtomically(folder.file("in.ppm"), EncodePpm(picture));
  const CliRun run = convert({"--as-is", "-m", "ns", "in.ppm", "out.scr", "--preview", "p.ppm"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const ConvertResult expected = ConvertNS(picture);
  EXPECT_EQ(ReadBytes(folder.file("out.scr")), expected.bytes);
  EXPECT_EQ(ReadPnm(ReadFileBytes(folder.file("p.ppm"))), expected.preview);
}

TEST_F(ConvertCli, UsageErrorsExitTwoWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  for (const Case& k : {Case{{"--sample", "-m", "xyz", "out.scr"}, "unknown mode 'xyz'"},
                        Case{{"--sample", "out.bin"}, "cannot tell the mode from 'out.bin'"},
                        Case{{"--sample", "--top", "101", "out.scr"}, "--top takes a whole number from 0 to 100"},
                        Case{{"--sample", "--top", "-1", "out.scr"}, "--top takes a whole number from 0 to 100"},
                        Case{{"--sample"}, "expected OUTPUT"},
                        Case{{"--sample", "in.png", "out.scr"}, "give OUTPUT alone, no INPUT"},
                        Case{{"--as-is", "in.png"}, "expected INPUT and OUTPUT"},
                        Case{{"--sample", "--frobnicate", "out.scr"}, "unknown option --frobnicate"}}) {
    const CliRun run = convert(k.args);
    EXPECT_EQ(run.exitCode, 2) << k.args.back();
    EXPECT_TRUE(Has(run.err, k.message)) << k.message << " in: " << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("out.scr"))) << k.message;
  }
}

// --top steers the classic MultiColor converters, --dither the classic 3-Color and
// Layer 2 ones: elsewhere they would be ignored, so they are refused, in both forms,
// naming the modes they apply to.
TEST_F(ConvertCli, OptionsThatDoNothingForTheModeAreRefused) {
  WritePng(SamplePicture(), folder.file("in.png"));
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::string top = "it applies to MultiColor (mc), MultiColor 8x4 (mc4), MultiColor 8x2 (mc2) and Double MC (mcx) only";
  const std::string dither = "it applies to 3-Color (3c), Layer 2 (layer2) and Timex hi-res (hires) only";
  for (const Case& k : {Case{{"--sample", "--top", "10", "-m", "ns", "out.scr"}, "--top does nothing for Normal Screen (ns): " + top},
                        Case{{"--sample", "--top", "10", "out.gsc"}, "--top does nothing for GigaScreen (gs): " + top},
                        Case{{"--sample", "--top", "10", "-m", "3c", "out.tap"}, "--top does nothing for 3-Color (3c): " + top},
                        Case{{"--sample", "--dither", "stucki", "-m", "ns", "out.scr"}, "--dither does nothing for Normal Screen (ns): " + dither},
                        Case{{"--sample", "--dither=nearest", "out.mcx"}, "--dither does nothing for Double MC (mcx): " + dither},
                        Case{{"-m", "gs", "--top", "10", "-o", "out", "in.png"}, "--top does nothing for GigaScreen (gs): " + top},
                        Case{{"-m", "mc", "--dither", "nearest", "-o", "out", "in.png"}, "--dither does nothing for MultiColor (mc): " + dither},
                        Case{{"--sample", "--method", "fine", "--top", "10", "out.mc"},
                             "--top sets the classic method's Top Priority: it goes with --method classic"},
                        Case{{"--sample", "--method", "fine", "-m", "ulaplus", "out.scr"},
                             "--method fine converts ns, mc, gs, mcx and 3c; ULAplus has its own converter only"}}) {
    const CliRun run = convert(k.args);
    EXPECT_EQ(run.exitCode, 2) << k.message;
    EXPECT_TRUE(Has(run.err, k.message)) << run.err;
  }
  for (const char* name : {"out.scr", "out.gsc", "out.tap", "out.mcx", "out.mc", "out"}) EXPECT_FALSE(std::filesystem::exists(folder.file(name))) << name;
  for (const Case& k : {Case{{"--sample", "--top", "10", "out.mcx"}, "out.mcx"},
                        Case{{"--sample", "--dither", "nearest", "out.rgb"}, "out.rgb"},
                        Case{{"-m", "mc", "--top", "10", "-o", "out", "in.png"}, "out/in.mc"}}) {
    const CliRun run = convert(k.args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(folder.file(k.message))) << k.message;
  }
}

TEST_F(ConvertCli, FailuresExitOneNamingTheFile) {
  WritePng(Bitmap(100, 50), folder.file("small.png"));
  test::WriteBytes(folder.file("small.tga"), Targa(Bitmap(257, 192)));
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> message;
  };
  for (const Case& k : {Case{{"--as-is", "missing.png", "out.scr"}, {"missing.png"}},
                        Case{{"--as-is", "small.png", "out.scr"}, {"small.png", "100x50"}},
                        Case{{"--as-is", "small.tga", "out.scr"}, {"small.tga", "257x192, not 256x192"}},
                        Case{{"--sample", "-m", "ns", "no/such/folder/out.scr"}, {"no/such/folder/out.scr"}}}) {
    const CliRun run = convert(k.args);
    EXPECT_EQ(run.exitCode, 1) << k.args[1];
    for (const std::string& part : k.message) EXPECT_TRUE(Has(run.err, part)) << part << " in: " << run.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("out.scr"))) << k.args[1];
  }
}

}  // namespace
}  // namespace tavlin::test
