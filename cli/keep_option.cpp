#include "cli/keep_option.h"

#include "base/error.h"
#include "cli/args.h"
#include "cli/input_screen.h"
#include "cli/standard_streams.h"
#include "screen/keep_file.h"

namespace tavlin::cli {

void CheckKeepOption(const std::string& path, ScreenMode mode) {
  if (IsStandardStream(path))
    throw UsageError("--keep reads a screen file and the marks file beside it, not standard input");
  if (!HasKeptCells(mode)) {
    const ScreenModeInfo& info = ModeInfo(mode);
    throw UsageError("--keep keeps the cells of ns, mc, gs, mcx, 3c, mc4 and mc2 screens; " + std::string(info.title) +
                     " (" + std::string(info.name) + ") has no cells to keep");
  }
}

KeepSource ReadKeepSource(const std::string& path, ScreenMode mode) {
  const LoadedScreen loaded = LoadInputScreen(ScreenInput{path, std::nullopt}, mode);
  const std::string refused = "Cannot keep the cells of " + path + ": ";
  const ScreenModeInfo& info = ModeInfo(mode);
  if (!loaded.expectedSizes.empty())
    throw Error(refused + "it is " + std::to_string(loaded.fileSize) + " bytes, which is no " + std::string(info.title) +
                " screen: expected " + loaded.expectedSizes);
  if (loaded.shortFile())
    throw Error(refused + "it holds " + std::to_string(loaded.bytesRead) + " bytes of screen; a " +
                std::string(info.title) + " screen has " + std::to_string(loaded.bytesNeeded));
  return {path, loaded.bytes, ReadKeepFile(path, mode)};
}

KeptScreen KeptScreenOf(const KeepSource& source, ScreenMode mode, std::span<const uint8_t> plain) {
  return {source.bytes, source.marks ? *source.marks : DifferingCells(mode, source.bytes, plain)};
}

}  // namespace tavlin::cli
