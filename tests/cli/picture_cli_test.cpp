#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "picture/fit.h"
#include "picture/loader/picture_loader.h"
#include "picture/qt/image_files.h"
#include "screen/screen_mode.h"
#include "support/photo_jpeg.h"
#include "support/read_image.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace tavlin::test {
namespace {

class CliPictureTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(WritePhotoJpeg(folder.file("photo.jpg"), 640, 480)); }
  TempFolder folder;
};

TEST_F(CliPictureTest, FitWritesTheFittedPicture) {
  for (int depth : {16, 24, 32}) {
    const CliRun run = RunCli({"fit", "--depth", std::to_string(depth), "photo.jpg", "fitted.png"}, folder);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(test::ReadImageFile(folder.file("fitted.png")), FitPicture(LoadPicture(folder.file("photo.jpg")).picture, depth))
        << depth;
  }
  const CliRun plain = RunCli({"fit", "photo.jpg", "plain.png"}, folder);
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_EQ(test::ReadImageFile(folder.file("plain.png")), test::ReadImageFile(folder.file("fitted.png")));
}

// --framing and --offset reach the fit of both commands; the default stays.
TEST_F(CliPictureTest, FramingOptionsFrameThePicture) {
  Bitmap tall(120, 300), wide(400, 150);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 120; ++x) tall.setPixel(x, y, ColorRef::fromRgb(uint8_t(x * 2), uint8_t(y), 90));
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 400; ++x) wide.setPixel(x, y, ColorRef::fromRgb(uint8_t(x), 40, uint8_t(y)));
  WritePng(tall, folder.file("tall.png"));
  WritePng(wide, folder.file("wide.png"));
  struct Case {
    std::vector<std::string> options;
    std::string input;
    FitOptions expected;
  };
  const Case cases[] = {
      {{"--framing", "whole"}, "tall.png", {Framing::Whole, {}}},
      {{"--framing", "fill"}, "tall.png", {Framing::Fill, {}}},
      {{"--framing=fill", "--offset", "0,7"}, "tall.png", {Framing::Fill, FillOffset{0, 7}}},
      {{"--offset", "30,0", "--framing", "fill"}, "wide.png", {Framing::Fill, FillOffset{30, 0}}},
      {{"--framing", "whole"}, "wide.png", {Framing::Whole, {}}},
      {{"--framing", "width"}, "tall.png", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"fit"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {c.input, "framed.png"});
    const CliRun run = RunCli(args, folder);
    ASSERT_EQ(run.exitCode, 0) << c.options[0] << ": " << run.err;
    EXPECT_EQ(test::ReadImageFile(folder.file("framed.png")),
              FitPicture(LoadPicture(folder.file(c.input)).picture, 24, c.expected))
        << c.options[0];
  }
  const CliRun convert = RunCli({"convert", "--framing", "whole", "tall.png", "tall.scr", "--preview", "p.png"}, folder);
  ASSERT_EQ(convert.exitCode, 0) << convert.err;
  const CliRun reference = RunCli({"fit", "--depth", "32", "--framing", "whole", "tall.png", "whole.png"}, folder);
  ASSERT_EQ(reference.exitCode, 0) << reference.err;
  const CliRun viaPng = RunCli({"convert", "--as-is", "whole.png", "ref.scr"}, folder);
  ASSERT_EQ(viaPng.exitCode, 0) << viaPng.err;
  EXPECT_EQ(test::ReadBytes(folder.file("tall.scr")), test::ReadBytes(folder.file("ref.scr")));

  for (const auto& [args, message] :
       {std::pair<std::vector<std::string>, std::string>{{"fit", "--framing", "stretch", "tall.png", "o.png"},
                                                         "unknown framing 'stretch'"},
        {{"fit", "--offset", "1,2", "tall.png", "o.png"}, "--offset goes with --framing fill"},
        {{"fit", "--framing", "fill", "--offset", "1", "tall.png", "o.png"}, "--offset takes X,Y"},
        {{"fit", "--framing", "fill", "--offset", "-1,2", "tall.png", "o.png"}, "--offset"},
        {{"convert", "--as-is", "--framing", "whole", "whole.png", "o.scr"}, "--as-is"}}) {
    const CliRun run = RunCli(args, folder);
    EXPECT_EQ(run.exitCode, 2) << args[2];
    EXPECT_TRUE(Has(run.err, message)) << run.err;
  }
}

TEST_F(CliPictureTest, FitReportsUsageAndLoadErrors) {
  std::filesystem::copy_file(folder.file("photo.jpg"), folder.file("photo.xyz"));
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string message;
  };
  const Case cases[] = {
      {{"fit", "--depth", "8", "photo.jpg", "out.png"}, 2, "--depth"},
      {{"fit", "--depth", "20", "photo.jpg", "out.png"}, 2, "16, 24 or 32"},
      {{"fit", "photo.jpg"}, 2, "expected INPUT and OUTPUT.png"},
      {{"fit", "photo.xyz", "out.png"}, 1, "Unknown picture file extension (.xyz)"},
      {{"fit", "missing.jpg", "out.png"}, 1, "Cannot open missing.jpg: No such file or directory"},
      {{"fit", "missing.xyz", "out.png"}, 1, "Cannot open missing.xyz: No such file or directory"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.args, folder);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args.back() << ": " << run.err;
    EXPECT_TRUE(Has(run.err, c.message)) << run.err;
  }
}

TEST_F(CliPictureTest, ConvertLoadsAndFitsItsInput) {
  const CliRun run = RunCli({"convert", "--timings", "photo.jpg", "photo.scr"}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const char* step : {"load: ", "fit: ", "convert: ", "save: "}) EXPECT_TRUE(Has(run.err, step)) << run.err;
  EXPECT_EQ(test::ReadBytes(folder.file("photo.scr")).size(), 6912u);

  test::WriteBytes(folder.file("photo.gif"), {'G', 'I', 'F', '8', '9', 'a', 1, 2, 3});
  const CliRun broken = RunCli({"convert", "photo.gif", "photo.scr"}, folder);
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_TRUE(Has(broken.err, "Cannot load picture photo.gif: ")) << broken.err;
}

// A picture the decoder survives is converted with a warning in the program's
// words, never the library's; --strict refuses it and writes nothing.
TEST_F(CliPictureTest, DamagedPicturesWarnOrFailUnderStrict) {
  std::vector<uint8_t> jpeg = test::ReadBytes(folder.file("photo.jpg"));
  jpeg.resize(jpeg.size() * 3 / 5);
  test::WriteBytes(folder.file("cut.jpg"), jpeg);
  test::WriteBytes(folder.file("cut.png"), {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H'});
  test::WriteBytes(folder.file("short.scr"), std::vector<uint8_t>(3000, 0x55));
  const std::string warning = "warning: cut.jpg: the file ends before the picture's data does";
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string message, output;
  };
  const Case cases[] = {
      {{"convert", "cut.jpg", "a.scr"}, 0, warning, "a.scr"},
      {{"fit", "cut.jpg", "a.png"}, 0, warning, "a.png"},
      {{"convert", "-m", "ns", "-o", "out", "cut.jpg"}, 0, warning, "out/cut.scr"},
      {{"convert", "--strict", "cut.jpg", "b.scr"}, 1, "(refused under --strict)", "b.scr"},
      {{"fit", "--strict", "cut.jpg", "b.png"}, 1, "(refused under --strict)", "b.png"},
      {{"convert", "-m", "ns", "--strict", "-o", "strict", "cut.jpg"}, 1, "(refused under --strict)", "strict/cut.scr"},
      {{"convert", "cut.png", "c.scr"}, 1, "Cannot load picture cut.png: the file ends", "c.scr"},
      {{"decode", "short.scr", "d.png"}, 0, "warning: short.scr holds 3000 bytes of screen", "d.png"},
      {{"decode", "--strict", "short.scr", "e.png"}, 1, "(refused under --strict)", "e.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    const CliRun run = RunCli(c.args, folder);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_TRUE(Has(run.err, c.message)) << run.err;
    EXPECT_FALSE(Has(run.err, "qt.gui") || Has(run.err, "libpng") || Has(run.err, "Corrupt JPEG")) << run.err;
    EXPECT_EQ(std::filesystem::exists(folder.file(c.output)), c.exitCode == 0) << c.output;
  }
}

TEST_F(CliPictureTest, FormatsListsEveryExtensionAndDescription) {
  const CliRun run = RunCli({"formats"}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const PictureFormat& format : PictureFormats()) {
    EXPECT_TRUE(Has(run.out, format.description)) << format.description;
    for (const std::string& e : format.extensions) EXPECT_TRUE(Has(run.out, e)) << e;
  }
  EXPECT_EQ(RunCli({"formats", "extra"}, folder).exitCode, 2);
  // --screens: every mode, pages' or not, with its name, title, extension and size.
  const CliRun screens = RunCli({"formats", "--screens"}, folder);
  ASSERT_EQ(screens.exitCode, 0) << screens.err;
  for (const ScreenModeInfo& info : EveryScreenMode()) {
    const std::string extension(info.extensions.substr(0, info.extensions.find(';')));
    EXPECT_TRUE(Has(screens.out, std::string(info.name) + " ")) << info.name;
    EXPECT_TRUE(Has(screens.out, std::string(info.title))) << info.title;
    EXPECT_TRUE(Has(screens.out, "." + extension)) << extension;
    EXPECT_TRUE(Has(screens.out, std::to_string(info.rawSize))) << info.rawSize;
  }
  EXPECT_FALSE(Has(screens.out, PictureFormats().front().description));
}

}  // namespace
}  // namespace tavlin::test
