// What the command line tells its user: -q, -v, library warnings, one line a
// failure, help and version on every command, and the shared --depth default.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace tavlin::test {
namespace {

namespace fs = std::filesystem;

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

class MessagesCli : public testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(fs::path(TAVLIN_TEST_DATA) / "pictures" / "png.png", folder.path() / "good.png");
    test::WriteBytes(folder.file("broken.bmp"), {'B', 'M', 1, 2, 3});
    // A JPEG cut short: the reader warns about the missing data and still gives a picture.
    QImage noise(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
      for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
    ASSERT_TRUE(noise.save(QString::fromStdString(folder.file("whole.jpg")), "jpeg", 95));
    const std::vector<uint8_t> whole = test::ReadBytes(folder.file("whole.jpg"));
    test::WriteBytes(folder.file("cut.jpg"), {whole.begin(), whole.begin() + whole.size() / 2});
  }
  TempFolder folder;
};

TEST_F(MessagesCli, QuietPrintsErrorsOnlyAndEachFailureNamesItsFileOnce) {
  const CliRun run = RunCli({"convert", "-q", "-m", "ns", "-o", "out", "good.png", "broken.bmp"}, folder);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  const std::vector<std::string> lines = Lines(run.err);
  ASSERT_EQ(lines.size(), 1u) << run.err;
  EXPECT_EQ(lines[0].rfind("tavlin-cli convert: Cannot load picture broken.bmp: ", 0), 0u) << run.err;
  EXPECT_EQ(Count(run.err, "broken.bmp"), 1u) << run.err;
  EXPECT_TRUE(fs::exists(folder.file("out/good.scr")));

  // Without -q the converted pictures and the summary are told as well; the failure line is the same.
  const CliRun plain = RunCli({"convert", "-m", "ns", "-o", "out2", "good.png", "broken.bmp"}, folder);
  EXPECT_TRUE(Has(plain.err, lines[0] + "\n")) << plain.err;
  EXPECT_TRUE(Has(plain.err, "good.png -> out2/good.scr")) << plain.err;
  EXPECT_TRUE(Has(plain.err, "1 of 2 pictures converted, 1 failed")) << plain.err;

  const CliRun single = RunCli({"convert", "-m", "ns", "missing.png", "x.scr"}, folder);
  EXPECT_EQ(single.exitCode, 1);
  EXPECT_EQ(Count(single.err, "missing.png"), 1u) << single.err;

  const CliRun decode = RunCli({"decode", "-q", "out/good.scr", "d.png"}, folder);
  EXPECT_EQ(decode.exitCode, 0) << decode.err;
  EXPECT_EQ(decode.out + decode.err, "");
}

// A damaged picture's warning is ours and shows unless -q; the decoding
// library's own lines about it show only with -v.
TEST_F(MessagesCli, LibraryMessagesShowOnlyWhenVerbose) {
  const CliRun plain = RunCli({"convert", "-m", "ns", "cut.jpg", "cut.scr"}, folder);
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  const std::vector<std::string> lines = Lines(plain.err);
  ASSERT_EQ(lines.size(), 1u) << plain.err;
  EXPECT_EQ(lines[0].rfind("warning: cut.jpg: the file ends", 0), 0u) << plain.err;

  const CliRun quiet = RunCli({"convert", "-q", "-m", "ns", "cut.jpg", "cut.scr"}, folder);
  ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
  EXPECT_EQ(quiet.err, "");

  const CliRun verbose = RunCli({"convert", "-v", "-m", "ns", "cut.jpg", "cut.scr"}, folder);
  ASSERT_EQ(verbose.exitCode, 0) << verbose.err;
  EXPECT_TRUE(Has(verbose.err, lines[0] + "\n")) << verbose.err;
  EXPECT_TRUE(Has(verbose.err, "warning: cut.jpg: qt.gui.imageio.jpeg: ")) << verbose.err;
}

TEST_F(MessagesCli, VerboseTellsWhatWasReadTheModeAndTheTimings) {
  const CliRun run = RunCli({"convert", "--verbose", "-m", "mc", "whole.jpg", "w.mc"}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const char* part : {"read whole.jpg: 320x240 pixels", "MultiColor (mc), raw, 12288 bytes to w.mc", "load: ",
                           "fit: ", "convert: ", "save: "})
    EXPECT_TRUE(Has(run.err, part)) << part << " in: " << run.err;

  // Several pictures: each line names its picture.
  const CliRun batch = RunCli({"convert", "-v", "-m", "ns", "-o", "out", "whole.jpg", "good.png"}, folder);
  ASSERT_EQ(batch.exitCode, 0) << batch.err;
  for (const char* part : {"whole.jpg: convert: ", "good.png: load: ", "read good.png: "})
    EXPECT_TRUE(Has(batch.err, part)) << part << " in: " << batch.err;

  const CliRun both = RunCli({"convert", "-q", "-v", "--sample", "x.scr"}, folder);
  EXPECT_EQ(both.exitCode, 2);
  EXPECT_TRUE(Has(both.err, "exclude each other")) << both.err;
}

TEST_F(MessagesCli, HelpAndVersionOnEveryCommand) {
  const CliRun usage = RunCli({"help"}, folder);
  ASSERT_EQ(usage.exitCode, 0);
  for (const char* command : {"convert", "decode", "export", "fit", "formats"}) {
    SCOPED_TRACE(command);
    EXPECT_TRUE(Has(usage.out, std::string("  ") + command + " ")) << usage.out;
    const CliRun help = RunCli({"help", command}, folder), option = RunCli({command, "--help"}, folder);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(Has(help.out, std::string("Usage: tavlin-cli ") + command)) << help.out;
    EXPECT_EQ(help.out, option.out);
    EXPECT_EQ(help.out, RunCli({command, "-q", "-h", "x"}, folder).out);
    for (const char* common : {"-q, --quiet", "-v, --verbose", "--version", "--  "})
      EXPECT_TRUE(Has(help.out, common)) << common;
    const CliRun version = RunCli({command, "--version"}, folder);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, RunCli({"--version"}, folder).out);
    EXPECT_EQ(version.out.rfind("tavlin-cli ", 0), 0u) << version.out;
  }
  const CliRun unknown = RunCli({"help", "frobnicate"}, folder);
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_TRUE(Has(unknown.err, "unknown command 'frobnicate'")) << unknown.err;
}

// help has a help of its own, and a mistyped command is answered with the nearest one.
TEST_F(MessagesCli, HelpOfHelpAndTheNearestCommand) {
  for (const char* asked : {"help", "--help", "-h"}) {
    const CliRun help = RunCli({"help", asked}, folder);
    EXPECT_EQ(help.exitCode, 0) << asked << ": " << help.err;
    EXPECT_EQ(help.out.rfind("Usage: tavlin-cli help [COMMAND]\n", 0), 0u) << help.out;
    EXPECT_TRUE(Has(help.out, "as 'tavlin-cli COMMAND --help' does")) << help.out;
  }
  struct Case {
    std::vector<std::string> args;
    std::string typed, nearest;
  };
  const Case cases[] = {
      {{"conver", "x.png"}, "conver", "convert"},
      {{"deocde"}, "deocde", "decode"},
      {{"hlep", "convert"}, "hlep", "help"},
      {{"form"}, "form", "formats"},
      {{"help", "exprot"}, "exprot", "export"},
      {{"Fit"}, "Fit", "fit"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.args, folder);
    EXPECT_EQ(run.exitCode, 2) << c.typed;
    EXPECT_TRUE(Has(run.err, "unknown command '" + c.typed + "' (did you mean '" + c.nearest + "'?)\n")) << run.err;
  }
  for (const char* far : {"xyz", "f", "converter-of-pictures"}) {
    const CliRun run = RunCli({far}, folder);
    EXPECT_EQ(run.exitCode, 2) << far;
    EXPECT_TRUE(Has(run.err, "unknown command '" + std::string(far) + "'\n")) << run.err;
  }
}

TEST_F(MessagesCli, EveryCommandWithDepthStatesTheSameDefault) {
  for (const char* command : {"convert", "fit"}) {
    const CliRun help = RunCli({command, "--help"}, folder);
    EXPECT_TRUE(Has(help.out, "--depth 16|24|32  display depth: bits a pixel of the pixel buffers (default 32"))
        << command << ": " << help.out;
  }
}

}  // namespace
}  // namespace tavlin::test
