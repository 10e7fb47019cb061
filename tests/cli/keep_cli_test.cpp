// tavlin-cli convert --keep SCREENFILE: a screen touched up by hand made again
// from its picture, its kept cells left as they are.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "screen/keep_file.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"
#include "support/usage_errors.h"

namespace tavlin::test {
namespace {

namespace fs = std::filesystem;

std::string Extension(const ScreenModeInfo& info) {
  return "." + std::string(info.extensions.substr(0, info.extensions.find(';')));
}

std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

class KeepCli : public testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(fs::path(TAVLIN_TEST_DATA) / "pictures" / "png.png", folder.path() / "pic.png");
  }
  // `tavlin-cli convert -m MODE --sample OUTPUT ARGS...`, the sample's gradients
  // carrying error from cell to cell as a photo's do; a failed run fails the test.
  std::vector<uint8_t> convert(ScreenMode mode, const std::string& output, std::vector<std::string> args = {}) const {
    args.insert(args.begin(), {"convert", "-m", std::string(ModeInfo(mode).name), "--sample", output});
    const CliRun run = RunCli(args, folder);
    EXPECT_EQ(run.exitCode, 0) << output << ": " << run.err;
    return ReadBytes(folder.file(output));
  }
  std::set<std::string> files() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path())) names.insert(entry.path().filename().string());
    return names;
  }
  TempFolder folder;
};

// A screen nobody touched keeps nothing: the plain conversion's bytes, and no
// marks, by either method.
TEST_F(KeepCli, ItsOwnConversionGivesThePlainConversionInEveryMode) {
  for (const ScreenModeInfo& info : EveryScreenMode()) {
    if (!HasKeptCells(info.mode)) continue;
    for (const std::string method : {"classic", "fine"}) {
      if (method == "fine" && !HasPage(info.mode)) continue;
      SCOPED_TRACE(std::string(info.name) + " " + method);
      const std::vector<uint8_t> plain = convert(info.mode, "plain" + Extension(info), {"--method", method});
      ASSERT_EQ(plain.size(), size_t(info.rawSize));
      EXPECT_EQ(convert(info.mode, "again" + Extension(info), {"--method", method, "--keep", "plain" + Extension(info)}),
                plain);
      EXPECT_FALSE(fs::exists(folder.file("again.keep")));
    }
  }
}

// Without a marks file the cells kept are those where the screen differs; the
// output's marks list them. A marks file, when there is one, decides instead.
TEST_F(KeepCli, TheOutputsMarksListTheCellsKept) {
  const ScreenMode mode = ScreenMode::GigaScreen;
  std::vector<uint8_t> edited = convert(mode, "plain.gsc");
  for (const int offset : CellByteOffsets(mode, 1, 5, 9)) edited[size_t(offset)] ^= 0x5a;
  edited[size_t(CellByteOffsets(mode, 0, 23, 0).back())] ^= 0x07;  // an attribute alone
  WriteBytes(folder.file("edited.gsc"), edited);
  convert(mode, "out.gsc", {"--keep", "edited.gsc"});
  const std::optional<KeptCells> marks = ReadKeepFile(folder.file("out.gsc"), mode);
  ASSERT_TRUE(marks);
  EXPECT_EQ(*marks, DifferingCells(mode, edited, ReadBytes(folder.file("plain.gsc"))));
  EXPECT_EQ(marks->count(), 2);

  // Marks listing a cell whose bytes are the conversion's own keep that cell, not the edited ones.
  WriteBytes(folder.file("edited.keep"), {'t', 'a', 'v', 'l', 'i', 'n', '-', 'k', 'e', 'e', 'p', ' ', '1', ' ', 'g',
                                          's', '\n', '2', ' ', '0', ' ', '0', '\n'});
  convert(mode, "marked.gsc", {"--keep", "edited.gsc"});
  KeptCells listed(mode);
  listed.keep(1, 0, 0);
  EXPECT_EQ(ReadKeepFile(folder.file("marked.gsc"), mode), listed);
  EXPECT_EQ(Text(ReadBytes(folder.file("marked.keep"))), KeepFileText(listed));
}

// Made again in place, the screen and its marks replace the old ones together;
// marks listing none give the plain conversion and stay, listing none.
TEST_F(KeepCli, MadeAgainInPlace) {
  const ScreenMode mode = ScreenMode::Normal;
  const std::vector<uint8_t> contrast = convert(mode, "contrast.scr", {"--contrast", "30,30,30"});
  convert(mode, "face.scr");
  WriteBytes(folder.file("face.keep"), {'t', 'a', 'v', 'l', 'i', 'n', '-', 'k', 'e', 'e', 'p', ' ', '1', ' ', 'n',
                                        's', '\n'});
  EXPECT_EQ(convert(mode, "face.scr", {"--keep", "face.scr", "--contrast", "30,30,30"}), contrast);
  EXPECT_EQ(ReadKeepFile(folder.file("face.scr"), mode), KeptCells(mode));
  EXPECT_EQ(files(), (std::set<std::string>{"pic.png", "contrast.scr", "face.scr", "face.keep"}));
}

TEST_F(KeepCli, OnStandardOutputNoMarksAreWritten) {
  const ScreenMode mode = ScreenMode::Normal;
  std::vector<uint8_t> edited = convert(mode, "plain.scr");
  edited[0] ^= 0xff;
  WriteBytes(folder.file("edited.scr"), edited);
  const CliRun run = RunCli({"convert", "-m", "ns", "pic.png", "-", "--keep", "edited.scr"}, folder);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.size(), 6912u);
  EXPECT_EQ(files(), (std::set<std::string>{"pic.png", "plain.scr", "edited.scr"}));
}

TEST_F(KeepCli, RefusalsNameTheFileAndWriteNothing) {
  convert(ScreenMode::Normal, "good.scr");
  WriteBytes(folder.file("short.scr"), std::vector<uint8_t>(6000, 0));
  WriteBytes(folder.file("long.scr"), std::vector<uint8_t>(7000, 0));
  fs::copy_file(folder.file("good.scr"), folder.file("bad.scr"));
  const std::string badMarks = "tavlin-keep 1 ns\n# my edits\n0 32\n";
  WriteBytes(folder.file("bad.keep"), {badMarks.begin(), badMarks.end()});
  fs::copy_file(folder.file("good.scr"), folder.file("other.scr"));
  const std::string otherMarks = "tavlin-keep 1 mc\n0 0\n";
  WriteBytes(folder.file("other.keep"), {otherMarks.begin(), otherMarks.end()});
  WriteBytes(folder.file("taken.keep"), {'x'});
  const std::set<std::string> before = files();

  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case failures[] = {
      {{"--keep", "short.scr", "pic.png", "out.scr"}, "Cannot keep the cells of short.scr: it is 6000 bytes, which "
                                                      "is no Normal Screen screen: expected 6912 bytes raw"},
      {{"--keep", "long.scr", "pic.png", "out.scr"}, "Cannot keep the cells of long.scr: it is 7000 bytes"},
      {{"--keep", "good.scr", "pic.png", "out.mc"}, "Cannot keep the cells of good.scr: it is 6912 bytes, which is "
                                                    "no MultiColor screen"},
      {{"--keep", "missing.scr", "pic.png", "out.scr"}, "Cannot open missing.scr"},
      {{"--keep", "bad.scr", "pic.png", "out.scr"},
       "Cannot use marks file bad.keep: line 3: column 32 is outside the screen"},
      {{"--keep", "other.scr", "pic.png", "out.scr"},
       "Cannot use marks file other.keep: line 1: these are marks for mc (MultiColor), not for ns (Normal Screen)"},
      {{"-n", "--keep", "good.scr", "pic.png", "taken.scr"}, "Not replacing taken.keep: it exists"},
  };
  for (const Case& c : failures) {
    std::vector<std::string> args = {"convert"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = RunCli(args, folder);
    EXPECT_EQ(run.exitCode, 1) << c.message;
    EXPECT_TRUE(Has(run.err, c.message)) << run.err;
    EXPECT_EQ(files(), before) << c.message;
  }

  fs::create_directory(folder.file("in"));
  fs::copy_file(folder.file("pic.png"), folder.file("in/pic.png"));
  const std::string batch = "--keep keeps the cells of one screen: give it with a single INPUT and OUTPUT, and run "
                            "'tavlin-cli convert --keep SCREENFILE INPUT OUTPUT' once for each picture";
  ExpectUsageErrors({{{"convert", "-m", "ns", "--keep", "good.scr", "-o", "outdir", "pic.png", "in/pic.png"}, batch},
                     {{"convert", "-m", "ns", "--keep", "good.scr", "-o", "outdir", "-r", "in"}, batch},
                     {{"convert", "--keep", "good.scr", "-o", "one.scr", "-r", "in"}, batch},
                     {{"convert", "-m", "layer2", "--keep", "good.scr", "pic.png", "out.nxi"},
                      "--keep keeps the cells of ns, mc, gs, mcx, 3c, mc4 and mc2 screens; Layer 2 (layer2) has no "
                      "cells to keep"},
                     {{"convert", "-m", "ns", "--keep", "-", "pic.png", "out.scr"},
                      "--keep reads a screen file and the marks file beside it, not standard input"}},
                    folder);
  fs::remove_all(folder.file("in"));
  EXPECT_EQ(files(), before);
}

}  // namespace
}  // namespace tavlin::test
