#include "cli/mode_option.h"

#include <filesystem>

#include "cli/args.h"
#include "screen/layout.h"
#include "screen/screen_file.h"

namespace tavlin::cli {

ScreenMode ParseModeOption(const std::string& name) {
  const std::optional<ScreenMode> mode = ModeFromName(name);
  if (!mode) throw UsageError("unknown mode '" + name + "' (use " + std::string(kModeNames) + ")");
  return *mode;
}

ScreenMode ModeOrExtension(std::optional<ScreenMode> given, const std::string& path) {
  if (given) return *given;
  if (IsMltName(path)) return ScreenMode::MultiColor;
  // A .scr file's size tells Timex hi-res from a Normal Screen.
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  const std::optional<ScreenMode> mode = ModeFromExtensionAndSize(std::filesystem::path(path).extension().string(),
                                                                  error ? -1 : int64_t(size));
  if (!mode) throw UsageError("cannot tell the mode from '" + path + "'; give --mode " + std::string(kModeChoice));
  return *mode;
}

void CheckOptionApplies(const char* option, ScreenMode mode, std::initializer_list<ScreenMode> modes) {
  std::string names;
  size_t listed = 0;
  for (const ScreenMode applies : modes) {
    if (applies == mode) return;
    const ScreenModeInfo& info = ModeInfo(applies);
    names += std::string(++listed == 1 ? "" : listed == modes.size() ? " and " : ", ") + std::string(info.title) +
             " (" + std::string(info.name) + ")";
  }
  const ScreenModeInfo& info = ModeInfo(mode);
  throw UsageError(std::string(option) + " does nothing for " + std::string(info.title) + " (" +
                   std::string(info.name) + "): it applies to " + names + " only");
}

}  // namespace tavlin::cli
