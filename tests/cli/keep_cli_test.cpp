// tavlin-cli convert --keep SCREENFILE: a screen touched up by hand made again
// from its picture, its kept cells left as they are.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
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

// Every mode with cells to keep by the classic method, and those with a page by the fine one too.
std::vector<std::pair<ScreenModeInfo, std::string>> ModesAndMethods() {
  std::vector<std::pair<ScreenModeInfo, std::string>> runs;
  for (const ScreenModeInfo& info : EveryScreenMode()) {
    if (HasKeptCells(info.mode)) runs.push_back({info, "classic"});
    if (HasPage(info.mode)) runs.push_back({info, "fine"});
  }
  return runs;
}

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
// marks, by either method. Under the classic converters its cells kept by a
// marks file (on both screens of the two-screen modes) leave the error a
// converted cell leaves: again the plain conversion's bytes, every one.
TEST_F(KeepCli, ItsOwnConversionGivesThePlainConversionInEveryMode) {
  for (const auto& [info, method] : ModesAndMethods()) {
    SCOPED_TRACE(std::string(info.name) + " " + method);
    const std::string screen = "plain" + Extension(info);
    const std::vector<uint8_t> plain = convert(info.mode, screen, {"--method", method});
    ASSERT_EQ(plain.size(), size_t(info.rawSize));
    EXPECT_EQ(convert(info.mode, "again" + Extension(info), {"--method", method, "--keep", screen}), plain);
    EXPECT_FALSE(fs::exists(folder.file("again.keep")));
    if (method == "fine") continue;

    KeptCells cells(info.mode);
    const CellGrid& grid = cells.grid();
    for (int frame = 0; frame < grid.frames; ++frame) {
      cells.keep(frame, grid.rows / 4, 3);
      cells.keep(frame, grid.rows / 2, 17);
      cells.keep(frame, grid.rows / 2 + 1, 18);
    }
    WriteKeepFile(folder.file(screen), cells);
    EXPECT_EQ(convert(info.mode, "marked" + Extension(info), {"--method", method, "--keep", screen}), plain);
    EXPECT_EQ(ReadKeepFile(folder.file("marked" + Extension(info)), info.mode), cells);
    fs::remove(folder.file("plain.keep"));
  }
}

struct Cell {
  int frame, row, column;
};

std::vector<uint8_t> CellBytes(ScreenMode mode, const std::vector<uint8_t>& screen, const Cell& cell) {
  std::vector<uint8_t> bytes;
  for (const int offset : CellByteOffsets(mode, cell.frame, cell.row, cell.column)) bytes.push_back(screen[size_t(offset)]);
  return bytes;
}

// A cell touched up in another program: its pixels inverted, its attribute
// given other colours, so it looks nothing like what the conversion chose.
void TouchUp(ScreenMode mode, std::vector<uint8_t>& screen, const Cell& cell) {
  const std::vector<int> offsets = CellByteOffsets(mode, cell.frame, cell.row, cell.column);
  for (const int offset : offsets) screen[size_t(offset)] ^= 0xff;
  if (mode != ScreenMode::ThreeColor) screen[size_t(offsets.back())] ^= 0xbf;  // the attribute: flash as it was
}

// Without a marks file the cells kept are those where the screen differs from
// the conversion: by either method their bytes stay exactly, the output's marks
// list them and their error flows into the cells converted after them; under
// the classic converters nothing in the cell rows above the first changes.
TEST_F(KeepCli, AScreenTouchedUpElsewhereKeepsExactlyItsEditedCells) {
  for (const auto& [info, method] : ModesAndMethods()) {
    SCOPED_TRACE(std::string(info.name) + " " + method);
    const ScreenMode mode = info.mode;
    const CellGrid grid = CellGridOf(mode);
    const std::vector<uint8_t> plain = convert(mode, "plain" + Extension(info), {"--method", method});
    std::vector<Cell> cells = {{0, grid.rows / 3, 5}, {grid.frames - 1, grid.rows / 2, 20}};
    std::vector<uint8_t> edited = plain;
    for (const Cell& cell : cells) TouchUp(mode, edited, cell);
    WriteBytes(folder.file("edited" + Extension(info)), edited);

    const std::vector<uint8_t> out =
        convert(mode, "out" + Extension(info), {"--method", method, "--keep", "edited" + Extension(info)});
    ASSERT_EQ(out.size(), plain.size());
    KeptCells expected(mode);
    for (const Cell& cell : cells) {
      EXPECT_EQ(CellBytes(mode, out, cell), CellBytes(mode, edited, cell)) << cell.row << " " << cell.column;
      expected.keep(cell.frame, cell.row, cell.column);
    }
    EXPECT_EQ(ReadKeepFile(folder.file("out" + Extension(info)), mode), expected);
    int changed = 0;
    for (int frame = 0; frame < grid.frames; ++frame)
      for (int row = 0; row < grid.rows; ++row)
        for (int column = 0; column < grid.columns; ++column) {
          if (expected.kept(frame, row, column)) continue;
          const bool same = CellBytes(mode, out, {frame, row, column}) == CellBytes(mode, plain, {frame, row, column});
          // Fine's refining pass re-picks the pixels of a kept cell's neighbours on every side.
          if (method == "classic" && row < cells[0].row) {
            EXPECT_TRUE(same) << "frame " << frame << " row " << row << " column " << column;
          }
          changed += same ? 0 : 1;
        }
    EXPECT_GT(changed, 0) << "no cell saw the kept cells' error";
  }
}

// A marks file, when there is one, decides: the cells it lists keep their
// bytes, and cells edited but not listed are converted again.
TEST_F(KeepCli, TheMarksFileDecidesWhichCellsAreKept) {
  const ScreenMode mode = ScreenMode::GigaScreen;
  const std::vector<uint8_t> plain = convert(mode, "plain.gsc");
  std::vector<uint8_t> edited = plain;
  const Cell listed = {1, 0, 0}, unlisted = {0, 12, 16};
  TouchUp(mode, edited, listed);
  TouchUp(mode, edited, unlisted);
  WriteBytes(folder.file("edited.gsc"), edited);
  const std::string marks = "tavlin-keep 1 gs\n# the corner, on screen 2\n2 0 0\n";
  WriteBytes(folder.file("edited.keep"), {marks.begin(), marks.end()});

  const std::vector<uint8_t> out = convert(mode, "marked.gsc", {"--keep", "edited.gsc"});
  EXPECT_EQ(CellBytes(mode, out, listed), CellBytes(mode, edited, listed));
  EXPECT_NE(CellBytes(mode, out, unlisted), CellBytes(mode, edited, unlisted));
  KeptCells kept(mode);
  kept.keep(listed.frame, listed.row, listed.column);
  EXPECT_EQ(ReadKeepFile(folder.file("marked.gsc"), mode), kept);
  EXPECT_EQ(Text(ReadBytes(folder.file("marked.keep"))), KeepFileText(kept));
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

// SCREENFILE is read as decode and export read a screen: a tape keeps its
// screen's edited cells, its marks beside it.
TEST_F(KeepCli, ATapeKeepsItsScreensEditedCells) {
  const ScreenMode mode = ScreenMode::Normal;
  std::vector<uint8_t> edited = convert(mode, "plain.scr");
  const Cell cell = {0, 9, 30};
  TouchUp(mode, edited, cell);
  WriteBytes(folder.file("edited.scr"), edited);
  const CliRun exported = RunCli({"export", "edited.scr", "edited.tap"}, folder);
  ASSERT_EQ(exported.exitCode, 0) << exported.err;

  const std::vector<uint8_t> out = convert(mode, "out.scr", {"--keep", "edited.tap"});
  EXPECT_EQ(CellBytes(mode, out, cell), CellBytes(mode, edited, cell));
  KeptCells kept(mode);
  kept.keep(cell.frame, cell.row, cell.column);
  EXPECT_EQ(ReadKeepFile(folder.file("out.scr"), mode), kept);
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
  fs::create_directory(folder.file("folder.keep"));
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
      // The screen is saved with its marks or not at all.
      {{"--keep", "good.scr", "pic.png", "folder.scr"}, "Cannot save folder.keep: it is a folder"},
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
