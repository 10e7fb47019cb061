#include "cli/mode_option.h"

#include <filesystem>

#include "cli/args.h"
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

ScreenFileArgs ParseScreenFileArgs(Args& args, const std::function<bool(Args&)>& more) {
  ScreenFileArgs parsed;
  while (!args.done()) {
    if (args.common()) continue;
    if (auto v = args.value("--mode", "-m"))
      parsed.mode = ParseModeOption(*v);
    else if (!more || !more(args))
      parsed.names.push_back(args.operand());
  }
  return parsed;
}

}  // namespace tavlin::cli
