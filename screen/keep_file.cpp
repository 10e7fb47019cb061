#include "screen/keep_file.h"

#include <filesystem>
#include <vector>

#include "base/error.h"
#include "base/file_io.h"
#include "base/file_save.h"
#include "base/no_case.h"
#include "screen/text_lines.h"

namespace tavlin {

namespace {

constexpr std::string_view kFormatName = "tavlin-keep";
constexpr int kFormatVersion = 1;

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!line.empty()) {
    while (!line.empty() && blank(line.front())) line.remove_prefix(1);
    size_t end = 0;
    while (end < line.size() && !blank(line[end])) ++end;
    if (end > 0) words.push_back(line.substr(0, end));
    line.remove_prefix(end);
  }
  return words;
}

// A count in decimal digits; nullopt for anything else, or one too long to be a cell's.
std::optional<int> Number(std::string_view word) {
  if (word.empty() || word.size() > 6) return std::nullopt;
  int value = 0;
  for (const char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string Range(int first, int last) { return std::to_string(first) + " to " + std::to_string(last); }

std::string ModeNamed(ScreenMode mode) {
  const ScreenModeInfo& info = ModeInfo(mode);
  return std::string(info.name) + " (" + std::string(info.title) + ")";
}

std::string CellForm(const CellGrid& grid) { return grid.frames > 1 ? "FRAME ROW COLUMN" : "ROW COLUMN"; }

}  // namespace

std::string KeepFilePath(std::string_view screenPath) {
  return std::filesystem::path(screenPath).replace_extension(".keep").string();
}

std::string KeepFileText(const KeptCells& cells) {
  const ScreenModeInfo& info = ModeInfo(cells.mode());
  const CellGrid& grid = cells.grid();
  std::string text = std::string(kFormatName) + " " + std::to_string(kFormatVersion) + " " + std::string(info.name) +
                     "\n# Cells touched up by hand, kept when the picture is converted again; one a line: " +
                     CellForm(grid) + (grid.frames > 1 ? " (frames 1 and 2, " : " (") + "rows " +
                     Range(0, grid.rows - 1) + ", columns " + Range(0, grid.columns - 1) + ")\n";
  for (int frame = 0; frame < grid.frames; ++frame)
    for (int row = 0; row < grid.rows; ++row)
      for (int column = 0; column < grid.columns; ++column) {
        if (!cells.kept(frame, row, column)) continue;
        if (grid.frames > 1) text += std::to_string(frame + 1) + " ";
        text += std::to_string(row) + " " + std::to_string(column) + "\n";
      }
  return text;
}

KeptCells ParseKeepFile(std::string_view text, ScreenMode mode, std::string_view shownName) {
  const auto fail = [shownName](int line, const std::string& reason) {
    return Error("Cannot use marks file " + std::string(shownName) + ": line " + std::to_string(line) + ": " + reason);
  };
  const ScreenModeInfo& info = ModeInfo(mode);
  KeptCells cells(mode);
  const CellGrid& grid = cells.grid();
  const std::string header = std::string(kFormatName) + " " + std::to_string(kFormatVersion) + " " +
                             std::string(info.name);
  bool headerRead = false;
  const int lines = ForEachContentLine(text, [&](int line, std::string_view content) {
    const std::vector<std::string_view> words = Words(content);
    if (!headerRead) {
      if (words.size() != 3 || !EqualNoCase(words[0], kFormatName) || !Number(words[1]))
        throw fail(line, QuotedForMessage(content) + " does not start a marks file; its first line is '" + header +
                             "'");
      if (*Number(words[1]) != kFormatVersion)
        throw fail(line, "marks files of version " + std::string(words[1]) + " are not known to this program, " +
                             "which reads version " + std::to_string(kFormatVersion));
      const std::optional<ScreenMode> fileMode = ModeFromName(words[2]);
      if (!fileMode) throw fail(line, QuotedForMessage(words[2]) + " is not a screen mode");
      if (*fileMode != mode)
        throw fail(line, "these are marks for " + ModeNamed(*fileMode) + ", not for " + ModeNamed(mode));
      headerRead = true;
      return;
    }
    std::vector<int> numbers;
    for (const std::string_view word : words) {
      const std::optional<int> n = Number(word);
      if (!n) break;
      numbers.push_back(*n);
    }
    if (numbers.size() != size_t(grid.frames > 1 ? 3 : 2) || numbers.size() != words.size())
      throw fail(line, QuotedForMessage(content) + " is not a cell; a " + std::string(info.title) +
                           " cell is written " + CellForm(grid));
    const int frame = grid.frames > 1 ? numbers[0] : 1;
    const int row = numbers[numbers.size() - 2];
    const int column = numbers.back();
    if (frame < 1 || frame > grid.frames) throw fail(line, "there is no frame " + std::to_string(frame) + "; frames are 1 and 2");
    if (row >= grid.rows)
      throw fail(line, "row " + std::to_string(row) + " is outside the screen; its rows are " + Range(0, grid.rows - 1));
    if (column >= grid.columns)
      throw fail(line, "column " + std::to_string(column) + " is outside the screen; its columns are " +
                           Range(0, grid.columns - 1));
    cells.keep(frame - 1, row, column);
  });
  if (!headerRead)
    throw fail(std::max(lines, 1), "the file is empty; a marks file starts with the line '" + header + "'");
  return cells;
}

std::optional<KeptCells> ReadKeepFile(const std::string& screenPath, ScreenMode mode) {
  const std::string path = KeepFilePath(screenPath);
  if (KindOf(path) == FileKind::Missing) return std::nullopt;
  const std::vector<uint8_t> bytes = ReadFileHead(path, kKeepFileMaxBytes + 1);
  if (bytes.size() > kKeepFileMaxBytes)
    throw Error("Cannot use marks file " + path + ": it is larger than 1 MiB; a marks file lists a screen's cells");
  return ParseKeepFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), mode, path);
}

std::optional<KeepFileSave> KeepFileToSave(const std::string& screenPath, const KeptCells& cells) {
  const std::string path = KeepFilePath(screenPath);
  if (path == screenPath)
    throw Error("Cannot save " + path +
                ": the screen's marks would replace the screen itself; give the screen another extension");
  if (cells.empty() && KindOf(path) == FileKind::Missing) return std::nullopt;
  return KeepFileSave{path, KeepFileText(cells)};
}

void WriteKeepFile(const std::string& screenPath, const KeptCells& cells) {
  const std::optional<KeepFileSave> save = KeepFileToSave(screenPath, cells);
  if (save)
    ReplaceFileAtomically(save->path, std::span(reinterpret_cast<const uint8_t*>(save->text.data()), save->text.size()));
}

}  // namespace tavlin
