#pragma once
// The -m/--mode option and the fallback to a file's extension, shared by the
// commands that read or write a screen file.
#include <initializer_list>
#include <optional>
#include <string>

#include "screen/screen_mode.h"

namespace tavlin::cli {

// The modes' command-line names, for usage texts and errors.
inline constexpr const char* kModeNames = "ns, mc, gs, mcx, 3c, ulaplus, layer2, hires, mc4 or mc2";
inline constexpr const char* kModeChoice = "ns|mc|gs|mcx|3c|ulaplus|layer2|hires|mc4|mc2";

// A usage error for an unknown name.
ScreenMode ParseModeOption(const std::string& name);
// `given` when set, else the mode `path`'s extension names (and, for a .scr file, its
// size: ULAplus, Timex hi-res); a usage error when neither tells.
ScreenMode ModeOrExtension(std::optional<ScreenMode> given, const std::string& path);

// A usage error when `option`, given, does nothing for `mode`: it names the
// `modes` the option applies to.
void CheckOptionApplies(const char* option, ScreenMode mode, std::initializer_list<ScreenMode> modes);

}  // namespace tavlin::cli
