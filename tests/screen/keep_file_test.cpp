#include "screen/keep_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/error.h"
#include "support/error_of.h"
#include "support/temp_folder.h"

namespace tavlin {
namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The lines of a text that are not comments.
std::vector<std::string> CellLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    if (!line.starts_with("#")) lines.push_back(line);
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

TEST(KeepFile, TheTextListsTheCellsAsDocumented) {
  KeptCells gs(ScreenMode::GigaScreen);
  gs.keep(1, 23, 31);
  gs.keep(0, 0, 0);
  gs.keep(1, 2, 10);
  EXPECT_EQ(CellLines(KeepFileText(gs)), (std::vector<std::string>{"tavlin-keep 1 gs", "1 0 0", "2 2 10", "2 23 31"}));
  KeptCells mc(ScreenMode::MultiColor);
  mc.keep(0, 191, 7);
  EXPECT_EQ(CellLines(KeepFileText(mc)), (std::vector<std::string>{"tavlin-keep 1 mc", "191 7"}));
  EXPECT_EQ(CellLines(KeepFileText(KeptCells(ScreenMode::ThreeColor))), std::vector<std::string>{"tavlin-keep 1 3c"});
}

// Every mode's corners and a cell inside, in every frame, read back as written.
TEST(KeepFile, EveryModeReadsBackWhatItWrites) {
  for (const ScreenModeInfo& info : EveryScreenMode()) {
    if (!HasKeptCells(info.mode)) continue;
    KeptCells cells(info.mode);
    const CellGrid& grid = cells.grid();
    for (int frame = 0; frame < grid.frames; ++frame) {
      cells.keep(frame, 0, 0);
      cells.keep(frame, grid.rows - 1, grid.columns - 1);
      cells.keep(frame, 0, grid.columns - 1);
      cells.keep(frame, grid.rows - 1, 0);
    }
    cells.keep(grid.frames - 1, grid.rows / 2, 17);
    const KeptCells back = ParseKeepFile(KeepFileText(cells), info.mode, "x.keep");
    EXPECT_EQ(back, cells) << info.title;
    EXPECT_EQ(back.count(), 4 * grid.frames + 1) << info.title;
  }
}

TEST(KeepFile, AHandWrittenFileWithCommentsBlankLinesAndDuplicates) {
  const std::string text =
      "# touched up in my paint program\n"
      "\n"
      "  TAVLIN-KEEP\t1  MCX   # header\r\n"
      "1 0 5\r\n"
      "\t2  191\t31 # the last cell\n"
      "1 0 5\n"
      "# end\n"
      "2 7 0";
  KeptCells expected(ScreenMode::DoubleMultiColor);
  expected.keep(0, 0, 5);
  expected.keep(1, 191, 31);
  expected.keep(1, 7, 0);
  EXPECT_EQ(ParseKeepFile(text, ScreenMode::DoubleMultiColor, "hand.keep"), expected);
}

TEST(KeepFile, BadFilesNameTheFileTheLineAndTheReason) {
  struct Case {
    ScreenMode mode;
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {ScreenMode::Normal, "", "Cannot use marks file bad.keep: line 1: the file is empty; a marks file starts with "
                               "the line 'tavlin-keep 1 ns'"},
      {ScreenMode::Normal, "# nothing\n\n", "line 2: the file is empty"},
      {ScreenMode::Normal, "0 0\n", "line 1: '0 0' does not start a marks file; its first line is 'tavlin-keep 1 ns'"},
      {ScreenMode::Normal, "tavlin-keep ns\n", "line 1: 'tavlin-keep ns' does not start a marks file"},
      {ScreenMode::Normal, "tavlin-keep 2 ns\n", "line 1: marks files of version 2 are not known to this program"},
      {ScreenMode::Normal, "tavlin-keep 1 zx\n", "line 1: 'zx' is not a screen mode"},
      {ScreenMode::Normal, "tavlin-keep 1 gs\n1 0 0\n",
       "line 1: these are marks for gs (GigaScreen), not for ns (Normal Screen)"},
      {ScreenMode::MultiColor4, "tavlin-keep 1 mc2\n", "line 1: these are marks for mc2 (MultiColor 8x2), not for mc4"},
      {ScreenMode::Normal, "tavlin-keep 1 ns\n0 0\n24 0\n", "line 3: row 24 is outside the screen; its rows are 0 to 23"},
      {ScreenMode::MultiColor2, "tavlin-keep 1 mc2\n96 0\n", "line 2: row 96 is outside the screen; its rows are 0 to 95"},
      {ScreenMode::Normal, "tavlin-keep 1 ns\n0 32\n", "line 2: column 32 is outside the screen; its columns are 0 to 31"},
      {ScreenMode::GigaScreen, "tavlin-keep 1 gs\n0 1 1\n", "line 2: there is no frame 0; frames are 1 and 2"},
      {ScreenMode::GigaScreen, "tavlin-keep 1 gs\n3 1 1\n", "line 2: there is no frame 3"},
      {ScreenMode::GigaScreen, "tavlin-keep 1 gs\n1 1\n",
       "line 2: '1 1' is not a cell; a GigaScreen cell is written FRAME ROW COLUMN"},
      {ScreenMode::Normal, "tavlin-keep 1 ns\n1 1 1\n", "line 2: '1 1 1' is not a cell; a Normal Screen cell is "
                                                        "written ROW COLUMN"},
      {ScreenMode::Normal, "tavlin-keep 1 ns\n-1 0\n", "line 2: '-1 0' is not a cell"},
      {ScreenMode::Normal, "tavlin-keep 1 ns\n1,2\n", "line 2: '1,2' is not a cell"},
      {ScreenMode::Normal, "tavlin-keep 1 ns\n0x1 2\n", "line 2: '0x1 2' is not a cell"},
      {ScreenMode::Normal, "tavlin-keep 1 ns\n99999999999 2\n", "line 2: '99999999999 2' is not a cell"},
      {ScreenMode::Normal, std::string("tavlin-keep 1 ns\n1\0 2\n", 22), "line 2: '1? 2' is not a cell"},
  };
  for (const Case& c : cases) {
    const std::string message = test::ErrorOf([&] { ParseKeepFile(c.text, c.mode, "bad.keep"); });
    EXPECT_NE(message.find("Cannot use marks file bad.keep: "), std::string::npos) << c.text << " gave " << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << c.text << " gave " << message;
  }
}

TEST(KeepFile, TheMarksFileSitsBesideTheScreen) {
  EXPECT_EQ(KeepFilePath("pic.scr"), "pic.keep");
  EXPECT_EQ(KeepFilePath("/work/touched.up/face.gsc"), "/work/touched.up/face.keep");
  EXPECT_EQ(KeepFilePath("dir.d/noextension"), "dir.d/noextension.keep");
  EXPECT_EQ(KeepFilePath("a.b.mcx"), "a.b.keep");
}

TEST(KeepFile, WritesAtomicallyAndReadsBack) {
  test::TempFolder folder;
  const std::string screen = folder.file("face.gsc");
  EXPECT_EQ(ReadKeepFile(screen, ScreenMode::GigaScreen), std::nullopt);

  KeptCells cells(ScreenMode::GigaScreen);
  WriteKeepFile(screen, cells);  // nothing kept, no marks file: none written
  EXPECT_FALSE(std::filesystem::exists(folder.file("face.keep")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 0);

  cells.keep(1, 3, 4);
  WriteKeepFile(screen, cells);
  EXPECT_EQ(ReadKeepFile(screen, ScreenMode::GigaScreen), cells);
  EXPECT_EQ(Text(test::ReadBytes(folder.file("face.keep"))), KeepFileText(cells));

  // Forgetting every edit leaves a marks file listing none, not the old marks.
  WriteKeepFile(screen, KeptCells(ScreenMode::GigaScreen));
  EXPECT_EQ(ReadKeepFile(screen, ScreenMode::GigaScreen), KeptCells(ScreenMode::GigaScreen));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);  // no temporary left
}

TEST(KeepFile, ReadingRefusesWhatIsNotAMarksFileOfTheScreen) {
  test::TempFolder folder;
  const std::string screen = folder.file("pic.scr");
  test::WriteBytes(folder.file("pic.keep"), Bytes("tavlin-keep 1 ns\n0 0\n0 40\n"));
  EXPECT_EQ(test::ErrorOf([&] { ReadKeepFile(screen, ScreenMode::Normal); }),
            "Cannot use marks file " + folder.file("pic.keep") +
                ": line 3: column 40 is outside the screen; its columns are 0 to 31");
  EXPECT_NE(test::ErrorOf([&] { ReadKeepFile(screen, ScreenMode::MultiColor); }).find("line 1: these are marks for ns"),
            std::string::npos);

  // Bounded before it is read: a file of every Double MultiColor cell is far smaller.
  std::string big = "tavlin-keep 1 ns\n" + std::string(kKeepFileMaxBytes, '#');
  test::WriteBytes(folder.file("pic.keep"), Bytes(big));
  EXPECT_EQ(test::ErrorOf([&] { ReadKeepFile(screen, ScreenMode::Normal); }),
            "Cannot use marks file " + folder.file("pic.keep") +
                ": it is larger than 1 MiB; a marks file lists a screen's cells");
  KeptCells every(ScreenMode::DoubleMultiColor);
  for (int frame = 0; frame < 2; ++frame)
    for (int row = 0; row < every.grid().rows; ++row)
      for (int column = 0; column < every.grid().columns; ++column) every.keep(frame, row, column);
  EXPECT_LT(KeepFileText(every).size(), kKeepFileMaxBytes / 4);

  std::filesystem::create_directory(folder.file("folder.keep"));
  EXPECT_NE(test::ErrorOf([&] { ReadKeepFile(folder.file("folder.scr"), ScreenMode::Normal); }).find("is a folder"),
            std::string::npos);
}

TEST(KeepFile, AScreenNamedLikeItsMarksIsNeverReplaced) {
  test::TempFolder folder;
  const std::string screen = folder.file("odd.keep");
  test::WriteBytes(screen, std::vector<uint8_t>(6912, 0x55));
  KeptCells cells(ScreenMode::Normal);
  cells.keep(0, 1, 1);
  EXPECT_EQ(test::ErrorOf([&] { WriteKeepFile(screen, cells); }),
            "Cannot save " + screen + ": the screen's marks would replace the screen itself; give the screen another extension");
  EXPECT_EQ(test::ReadBytes(screen), std::vector<uint8_t>(6912, 0x55));
}

}  // namespace
}  // namespace tavlin
