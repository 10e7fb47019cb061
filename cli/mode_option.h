#pragma once
// The -m/--mode option and the fallback to a file's extension, shared by the
// commands that read or write a screen file.
#include <initializer_list>
#include <optional>
#include <string>

#include "screen/screen_mode.h"

namespace tavlin::cli {

// A usage error for an unknown name.
ScreenMode ParseModeOption(const std::string& name);
// `given` when set, else the mode `path`'s extension names (a .scr file of 6976
// bytes: ULAplus); a usage error when neither tells.
ScreenMode ModeOrExtension(std::optional<ScreenMode> given, const std::string& path);

// A usage error when `option`, given, does nothing for `mode`: it names the
// `modes` the option applies to.
void CheckOptionApplies(const char* option, ScreenMode mode, std::initializer_list<ScreenMode> modes);

}  // namespace tavlin::cli
