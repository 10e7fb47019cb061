#pragma once
// convert --keep SCREENFILE: a screen touched up by hand, whose kept cells the
// conversion leaves as they are while it converts the others again.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "screen/kept_cells.h"

namespace tavlin::cli {

inline constexpr const char* kKeepHelp =
    "  --keep SCREENFILE  keep the cells of SCREENFILE, a screen of this mode touched\n"
    "                    up by hand: those its marks file (NAME.keep beside it)\n"
    "                    lists, else those where it differs from the conversion\n"
    "                    without --keep; every other cell is converted again.\n"
    "                    OUTPUT's marks are written beside it (none on standard\n"
    "                    output); ns, mc, gs, mcx, 3c, mc4 and mc2\n";

struct KeepSource {
  std::string path;
  std::vector<uint8_t> bytes;      // the mode's raw file
  std::optional<KeptCells> marks;  // its marks file's; nullopt when it has none
};

// A usage error for a mode without cells to keep (HasKeptCells), or for standard input as SCREENFILE.
void CheckKeepOption(const std::string& path, ScreenMode mode);

// SCREENFILE as a screen of `mode` and its marks file. Throws tavlin::Error
// naming SCREENFILE when it is missing, unreadable, or not the mode's size,
// and naming the marks file when that is bad.
KeepSource ReadKeepSource(const std::string& path, ScreenMode mode);

// What the conversion keeps: the cells the marks list, or without marks those
// where SCREENFILE differs from `plain`, the bytes of the conversion without --keep.
KeptScreen KeptScreenOf(const KeepSource& source, ScreenMode mode, std::span<const uint8_t> plain);

}  // namespace tavlin::cli
