#pragma once
// A screen's marks file, NAME.keep beside NAME.EXT: the cells a user touched up
// by hand, in a text a person can read and write. Its first line (blank lines
// and comments before it aside) names the format, its version and the mode by
// its command-line name:
//
//   tavlin-keep 1 gs
//
// then one kept cell a line: ROW COLUMN in the one-screen modes, FRAME ROW
// COLUMN in GigaScreen and Double MultiColor. Frames are numbered 1 and 2 as
// the window shows them; rows and columns from 0, as PRINT AT counts them, over
// the mode's cells (a MultiColor row is one pixel line). '#' starts a comment,
// on a line of its own or after a cell; a cell listed twice is kept once.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "screen/kept_cells.h"

namespace tavlin {

// A file listing every cell of Double MultiColor takes about 110 KiB; this
// leaves room for the comments and spaces a person adds.
inline constexpr size_t kKeepFileMaxBytes = 1024 * 1024;

// NAME.keep beside NAME.EXT: the screen file's path with its extension replaced.
std::string KeepFilePath(std::string_view screenPath);

// The documented text format, cells in frame, row, column order.
std::string KeepFileText(const KeptCells& cells);

// The cells `text` lists, for a screen of `mode` (HasKeptCells). Throws
// tavlin::Error "Cannot use marks file SHOWNNAME: line N: reason" for a file of
// another mode, a cell outside the grid or a line that is not a cell.
KeptCells ParseKeepFile(std::string_view text, ScreenMode mode, std::string_view shownName);

// The marks of the screen file at `screenPath`: nullopt when it has no marks
// file; tavlin::Error naming the marks file when there is a bad one.
std::optional<KeptCells> ReadKeepFile(const std::string& screenPath, ScreenMode mode);

// Saves the marks beside the screen file, atomically. With no cells kept it
// writes none, and replaces an existing marks file by one listing none (so old
// marks never come back with a screen they no longer describe). Throws
// tavlin::Error "Cannot save PATH: reason".
void WriteKeepFile(const std::string& screenPath, const KeptCells& cells);

// What WriteKeepFile saves, for a caller that saves the marks in one group with
// the screen: nullopt when it saves nothing. Throws tavlin::Error when the
// marks file would be the screen file itself (a screen named NAME.keep).
struct KeepFileSave {
  std::string path;
  std::string text;
};
std::optional<KeepFileSave> KeepFileToSave(const std::string& screenPath, const KeptCells& cells);

}  // namespace tavlin
