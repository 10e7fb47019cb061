#include "export/screen_container.h"

#include "screen/disk_screen.h"
#include "base/error.h"
#include "base/file_io.h"
#if TAVLIN_WITH_LIBSPECTRUM
#include "export/container_screen.h"
#endif

namespace tavlin {

namespace {

bool IsTapeOrSnapshot(const std::string& path) {
#if TAVLIN_WITH_LIBSPECTRUM
  return IsTapeOrSnapshotPath(path);
#else
  (void)path;
  return false;
#endif
}

ContainerLoad LoadFromDisk(const DiskFilePath& at, std::optional<ScreenMode> mode) {
  const DiskImage image = ReadDiskImageFile(at.image);
  const DiskFile& file = DiskScreenFile(image, at);
  ContainerLoad load;
  load.source = file.displayName() + " on " + at.image;
  load.mode = mode ? *mode : DiskScreenMode(file, load.source);
  load.screen = LoadDiskScreen(image, file, load.mode);
  return load;
}

}  // namespace

bool IsScreenContainerPath(const std::string& path) {
  return IsTapeOrSnapshot(path) || SplitDiskFilePath(path).has_value();
}

ContainerLoad LoadScreenContainer(const std::string& path, std::optional<ScreenMode> mode) {
  if (const auto at = SplitDiskFilePath(path)) return LoadFromDisk(*at, mode);
#if TAVLIN_WITH_LIBSPECTRUM
  const ContainerScreen found = ReadContainerScreen(ReadWholeFile(path, kMaxContainerSize), path);
  if (mode && *mode != found.mode)
    throw Error("Cannot load " + path + " as " + std::string(ModeInfo(*mode).title) + ": it holds a " +
                std::string(ModeInfo(found.mode).title) + " screen (" + found.source + ")");
  ContainerLoad load;
  load.mode = found.mode;
  load.source = found.source;
  load.screen = LoadScreenBytes(found.bytes.data(), found.bytes.size(), found.mode, false);
  return load;
#else
  throw Error("Cannot read " + path + ": this build has no tapes and snapshots (libspectrum was not found)");
#endif
}

}  // namespace tavlin
