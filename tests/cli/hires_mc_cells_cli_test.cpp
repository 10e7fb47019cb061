// Timex hi-res and MultiColor 8x4 and 8x2 on the command line: a conversion's
// file decodes to its preview (a hi-res .scr known by its size), and hi-res
// takes a 512x192 picture as it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/convert_hires.h"
#include "picture/qt/image_files.h"
#include "support/read_image.h"
#include "support/run_cli.h"

namespace tavlin {
namespace {

using test::CliRun;
using test::ReadBytes;
using test::RunCli;
using test::TempFolder;

TEST(NewModesCli, AConvertedFileDecodesToItsPreview) {
  const TempFolder folder;
  struct Case {
    const char *mode, *file;
    int width;
  };
  for (const auto& [mode, file, width] : {Case{"hires", "pic.scr", 512}, Case{"mc4", "pic.mc4", 256},
                                          Case{"mc2", "pic.mc2", 256}}) {
    SCOPED_TRACE(mode);
    CliRun run = RunCli({"convert", "--sample", "-m", mode, file, "--preview", "converted.png"}, folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    run = RunCli({"decode", file, "decoded.png"}, folder);  // no --mode: the file tells it
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(folder.file("decoded.png")), ReadBytes(folder.file("converted.png")));
    EXPECT_EQ(test::ReadImageFile(folder.file("decoded.png")).width(), width);
  }
}

TEST(NewModesCli, HiresTakesA512PixelPictureAsItIs) {
  const TempFolder folder;
  Bitmap wide(512, 192);
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 512; ++x) wide.setPixel(x, y, ColorRef::fromRgb(uint8_t(x / 2), uint8_t(y), uint8_t(x % 7 * 36)));
  WritePng(wide, folder.file("wide.png"));
  CliRun run = RunCli({"convert", "--as-is", "-m", "hires", "wide.png", "out.scr", "--preview", "p.png"}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const ConvertResult expected = ConvertTimexHires(wide);
  EXPECT_EQ(ReadBytes(folder.file("out.scr")), expected.bytes);
  EXPECT_TRUE(test::ReadImageFile(folder.file("p.png")) == expected.preview);

  run = RunCli({"convert", "--as-is", "-m", "mc4", "wide.png", "out.mc4"}, folder);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("512x192, not 256x192"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace tavlin
