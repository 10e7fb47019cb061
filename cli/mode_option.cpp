#include "cli/mode_option.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "cli/args.h"
#include "screen/screen_file.h"

namespace tavlin::cli {

ScreenMode ParseModeOption(const std::string& name) {
  const std::optional<ScreenMode> mode = ModeFromName(name);
  if (!mode) throw UsageError("unknown mode '" + name + "' (use ns, mc, gs, mcx or 3c)");
  return *mode;
}

ScreenMode ModeOrExtension(std::optional<ScreenMode> given, const std::string& path) {
  if (given) return *given;
  if (IsMltName(path)) return ScreenMode::MultiColor;
  const std::optional<ScreenMode> mode = ModeFromExtension(std::filesystem::path(path).extension().string());
  if (!mode) throw UsageError("cannot tell the mode from '" + path + "'; give --mode ns|mc|gs|mcx|3c");
  return *mode;
}

ScreenFileArgs ParseScreenFileArgs(Args& args, const std::string& usage, const std::function<bool(Args&)>& more) {
  ScreenFileArgs parsed;
  while (!args.done()) {
    if (args.flag("--help", "-h")) {
      std::fputs(usage.c_str(), stdout);
      std::exit(0);
    }
    if (auto v = args.value("--mode", "-m")) {
      parsed.mode = ParseModeOption(*v);
    } else if (!more || !more(args)) {
      const std::string& item = args.next();
      if (item.size() > 1 && item[0] == '-') throw UsageError("unknown option " + item);
      parsed.names.push_back(item);
    }
  }
  return parsed;
}

}  // namespace tavlin::cli
