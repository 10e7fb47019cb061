// A marks file's text, read for every mode that keeps cells: it gives cells
// inside the grid, which the program writes and reads back as they were, or an
// error that names the file and a line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "base/error.h"
#include "screen/keep_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const tavlin::ScreenModeInfo& info : tavlin::EveryScreenMode()) {
    if (!tavlin::HasKeptCells(info.mode)) continue;
    try {
      const tavlin::KeptCells cells = tavlin::ParseKeepFile(text, info.mode, "fuzz.keep");
      const tavlin::CellGrid& grid = cells.grid();
      Check(cells.mode() == info.mode && cells.count() <= grid.frames * grid.rows * grid.columns);
      Check(tavlin::ParseKeepFile(tavlin::KeepFileText(cells), info.mode, "again.keep") == cells);
    } catch (const tavlin::Error& e) {
      Check(std::string_view(e.what()).starts_with("Cannot use marks file fuzz.keep: line "));
    }
  }
  return 0;
}
