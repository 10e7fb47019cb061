#pragma once
// The screen a tape or a snapshot holds, read through libspectrum: what
// Tavlin's own viewers carry (every mode they show), a 6912-byte code block
// at 16384 on any other tape, the screen any other snapshot's machine shows.
#include <cstdint>
#include <string>
#include <vector>

#include "screen/screen_mode.h"

namespace tavlin {

// The most bytes of a tape or snapshot read.
inline constexpr size_t kMaxContainerSize = size_t(64) << 20;

// .tap, .tzx, .sna, .szx or .z80, any case.
bool IsTapeOrSnapshotPath(const std::string& path);

struct ContainerScreen {
  ScreenMode mode = ScreenMode::Normal;
  std::vector<uint8_t> bytes;  // the mode's whole raw file
  std::string source;          // where it was found: "the GigaScreen viewer's two screens", ...
};

// The screen in `file`, the bytes of `path` (whose name libspectrum takes as a
// hint of the format). Throws tavlin::Error naming the file when libspectrum
// cannot read it, when it is neither a tape nor a snapshot, and when it holds
// no screen, naming what it holds.
ContainerScreen ReadContainerScreen(const std::vector<uint8_t>& file, const std::string& path);

}  // namespace tavlin
