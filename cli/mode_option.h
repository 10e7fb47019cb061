#pragma once
// The -m/--mode option and the fallback to a file's extension, shared by the
// commands that read or write a screen file.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "screen/screen_mode.h"

namespace tavlin::cli {

// The modes' command-line names, for usage texts and errors.
inline constexpr const char* kModeNames = "ns, mc, gs, mcx, 3c, hires, mc4 or mc2";
inline constexpr const char* kModeChoice = "ns|mc|gs|mcx|3c|hires|mc4|mc2";

// A usage error for an unknown name.
ScreenMode ParseModeOption(const std::string& name);
// `given` when set, else the mode `path`'s extension names (and, for a .scr file, its
// size); a usage error when neither tells.
ScreenMode ModeOrExtension(std::optional<ScreenMode> given, const std::string& path);

class Args;

// The command line of a command that reads a screen file: the common options,
// -m/--mode, and file names; `more` takes the command's own options, returning
// true for one it took.
struct ScreenFileArgs {
  std::optional<ScreenMode> mode;
  std::vector<std::string> names;
};
ScreenFileArgs ParseScreenFileArgs(Args& args, const std::function<bool(Args&)>& more = {});

}  // namespace tavlin::cli
