#pragma once
// Screens read out of the Spectrum side's own files: tapes and snapshots
// (export/container_screen.h) and TR-DOS disk images (screen/disk_screen.h),
// one way in for the command line and the window.
#include <optional>
#include <string>

#include "screen/screen_file.h"
#include "screen/screen_mode.h"

namespace tavlin {

// A tape, a snapshot, a .trd or .scl image, or IMAGE:NAME.C on one.
bool IsScreenContainerPath(const std::string& path);

struct ContainerLoad {
  ScreenMode mode = ScreenMode::Normal;
  LoadedScreen screen;
  std::string source;  // where the screen was found, for the user: "Tavlin's GigaScreen viewer", "pic.C on disk.trd"
};

// The screen `path` holds, in the mode it holds. With `mode`, a file on a
// disk is read as that mode's raw file; a tape or snapshot must hold that
// mode. Throws tavlin::Error naming the file and why.
ContainerLoad LoadScreenContainer(const std::string& path, std::optional<ScreenMode> mode = std::nullopt);

}  // namespace tavlin
