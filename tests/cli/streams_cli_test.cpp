// "-" as a file name: pictures and screens from standard input, screens and
// previews to standard output, and "--" before file names that start with -.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "screen/hobeta.h"
#include "screen/screen_decode.h"
#include "support/read_image.h"
#include "support/reference_screen.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"
#include "support/usage_errors.h"

namespace tavlin::test {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class StreamsCli : public testing::Test {
 protected:
  void SetUp() override {
    const fs::path data = fs::path(TAVLIN_TEST_DATA) / "pictures";
    for (const char* name : {"png.png", "gif.gif", "bmp-24.bmp", "tiff-lzw.tiff", "tga-24.tga", "shapes.wmf"})
      fs::copy_file(data / name, folder.path() / name);
  }
  TempFolder folder;
};

TEST_F(StreamsCli, StandardInputIsToldByItsSignatureOrByInputFormat) {
  for (const char* name : {"png.png", "gif.gif", "bmp-24.bmp", "tiff-lzw.tiff", "shapes.wmf"}) {
    SCOPED_TRACE(name);
    const CliRun run = RunCli({"convert", "-m", "ns", "-", "in.scr"}, folder, name);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(folder.file("in.scr")), test::ReferenceNormalScreen(name, folder));
  }
  // Truevision files carry no signature: refused, naming the way out, until the format is given.
  const CliRun unknown = RunCli({"convert", "-m", "ns", "-", "tga.scr"}, folder, "tga-24.tga");
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_TRUE(Has(unknown.err, "(standard input)")) << unknown.err;
  EXPECT_TRUE(Has(unknown.err, "--input-format")) << unknown.err;
  EXPECT_FALSE(fs::exists(folder.file("tga.scr")));
  const CliRun given = RunCli({"convert", "-m", "ns", "--input-format", ".tga", "-", "tga.scr"}, folder, "tga-24.tga");
  ASSERT_EQ(given.exitCode, 0) << given.err;
  EXPECT_EQ(ReadBytes(folder.file("tga.scr")), test::ReferenceNormalScreen("tga-24.tga", folder));

  // Nothing on standard input: said so, whatever format is given.
  test::WriteBytes(folder.file("empty"), {});
  for (const std::vector<std::string>& args : {std::vector<std::string>{"convert", "-m", "ns", "-", "e.scr"},
                                               {"convert", "-m", "ns", "--input-format", "tga", "-", "e.scr"}}) {
    const CliRun empty = RunCli(args, folder, "empty");
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_TRUE(Has(empty.err, "Cannot load picture (standard input): it is empty")) << empty.err;
    EXPECT_FALSE(fs::exists(folder.file("e.scr")));
  }

  const CliRun fit = RunCli({"fit", "-", "fitted.png"}, folder, "gif.gif");
  ASSERT_EQ(fit.exitCode, 0) << fit.err;
  ASSERT_EQ(RunCli({"fit", "gif.gif", "direct.png"}, folder).exitCode, 0);
  EXPECT_EQ(test::ReadImageFile(folder.file("fitted.png")), test::ReadImageFile(folder.file("direct.png")));
}

TEST_F(StreamsCli, StandardOutputTakesTheScreenOrThePreview) {
  const CliRun screen = RunCli({"convert", "-m", "ns", "png.png", "-", "--preview", "p.png"}, folder);
  ASSERT_EQ(screen.exitCode, 0) << screen.err;
  EXPECT_EQ(Bytes(screen.out), test::ReferenceNormalScreen("png.png", folder));
  const CliRun preview = RunCli({"convert", "-m", "ns", "png.png", "s.scr", "--preview", "-"}, folder);
  ASSERT_EQ(preview.exitCode, 0) << preview.err;
  EXPECT_EQ(Bytes(preview.out), ReadBytes(folder.file("p.png")));
  EXPECT_EQ(ReadBytes(folder.file("s.scr")), test::ReferenceNormalScreen("png.png", folder));

  // Hobeta on standard output: the header is named after the input.
  const CliRun hobeta = RunCli({"convert", "-m", "ns", "--hobeta", "png.png", "-"}, folder);
  ASSERT_EQ(hobeta.exitCode, 0) << hobeta.err;
  ASSERT_EQ(hobeta.out.size(), size_t(kHobetaHeaderSize) + 6912);
  EXPECT_EQ(hobeta.out.substr(0, 9), "png     C");

  const CliRun fit = RunCli({"fit", "png.png", "-"}, folder);
  ASSERT_EQ(fit.exitCode, 0) << fit.err;
  ASSERT_EQ(RunCli({"fit", "png.png", "f.png"}, folder).exitCode, 0);
  EXPECT_EQ(Bytes(fit.out), ReadBytes(folder.file("f.png")));
}

TEST_F(StreamsCli, OneOutputAtMostOnStandardOutput) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"convert", "-m", "ns", "png.png", "-", "--preview", "-"},
        std::vector<std::string>{"convert", "-m", "ns", "--sample", "-", "--preview=-"},
        std::vector<std::string>{"convert", "-m", "gs", "--sample", "s.gsc", "--preview", "-", "--frames"}}) {
    const CliRun run = RunCli(args, folder);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(Has(run.err, "standard output")) << run.err;
    EXPECT_EQ(run.out, "");
  }
  const CliRun noMode = RunCli({"convert", "png.png", "-"}, folder);
  EXPECT_EQ(noMode.exitCode, 2);
  EXPECT_TRUE(Has(noMode.err, "--mode")) << noMode.err;
  EXPECT_EQ(noMode.out, "");
}

TEST_F(StreamsCli, DecodeReadsStandardInputAndWritesThePreviewToStandardOutput) {
  ASSERT_EQ(RunCli({"convert", "-m", "gs", "--hobeta", "png.png", "screen.$c"}, folder).exitCode, 0);
  const std::vector<uint8_t> file = ReadBytes(folder.file("screen.$c"));
  ScreenBytes list;
  list.assign(file.begin() + kHobetaHeaderSize, file.end());

  const CliRun run = RunCli({"decode", "-m", "gs", "--input-format", "$c", "-", "-"}, folder, "screen.$c");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  test::WriteBytes(folder.file("out.png"), Bytes(run.out));
  EXPECT_EQ(test::ReadImageFile(folder.file("out.png")), DecodeScreen(ScreenMode::GigaScreen, list));
  // The report goes to standard error when standard output carries the preview.
  EXPECT_TRUE(Has(run.err, "(standard input): GigaScreen")) << run.err;
  EXPECT_TRUE(Has(run.err, "Hobeta")) << run.err;

  // Without --mode the format names the mode; raw is the default.
  test::WriteBytes(folder.file("raw.gsc"), list);
  const CliRun raw = RunCli({"decode", "--input-format", "gsc", "-", "raw.png"}, folder, "raw.gsc");
  ASSERT_EQ(raw.exitCode, 0) << raw.err;
  EXPECT_EQ(test::ReadImageFile(folder.file("raw.png")), test::ReadImageFile(folder.file("out.png")));
  EXPECT_TRUE(Has(raw.out, "(standard input): GigaScreen (gs), raw")) << raw.out;

  const CliRun noMode = RunCli({"decode", "-", "x.png"}, folder, "raw.gsc");
  EXPECT_EQ(noMode.exitCode, 2);
  EXPECT_TRUE(Has(noMode.err, "--mode")) << noMode.err;
}

TEST_F(StreamsCli, DoubleDashEndsTheOptions) {
  fs::copy_file(folder.path() / "png.png", folder.path() / "-dash.png");
  const CliRun refused = RunCli({"convert", "-m", "ns", "-dash.png", "-out.scr"}, folder);
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_TRUE(Has(refused.err, "unknown option -dash.png")) << refused.err;
  EXPECT_TRUE(Has(refused.err, "--")) << refused.err;

  const CliRun run = RunCli({"convert", "-m", "ns", "--", "-dash.png", "-out.scr"}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadBytes(folder.file("-out.scr")), test::ReferenceNormalScreen("png.png", folder));
  // After -- even an option's spelling is a file name.
  const CliRun late = RunCli({"fit", "--", "png.png", "--help"}, folder);
  ASSERT_EQ(late.exitCode, 0) << late.err;
  EXPECT_TRUE(fs::exists(folder.file("--help")));
}

TEST_F(StreamsCli, InputFormatIsCheckedAndGoesWithStandardInput) {
  const std::vector<UsageCase> cases = {
      {{"convert", "-m", "ns", "--input-format", "xyz", "-", "o.scr"}, "--input-format takes a picture file extension"},
      {{"convert", "-m", "ns", "--input-format", "png", "png.png", "o.scr"}, "--input-format goes with -"},
      {{"fit", "--input-format", "png", "png.png", "o.png"}, "--input-format goes with -"},
      {{"decode", "--input-format", "png", "-", "o.png"}, "--input-format takes scr"},
  };
  ExpectUsageErrors(cases, folder, "png.png");
}

}  // namespace
}  // namespace tavlin::test
