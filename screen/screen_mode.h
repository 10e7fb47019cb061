#pragma once
// The five display modes, in the order of the window's pages.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tavlin {

enum class ScreenMode { ThreeColor, DoubleMultiColor, MultiColor, GigaScreen, Normal };

struct ScreenModeInfo {
  ScreenMode mode;
  std::string_view name;        // command-line name: 3c, mcx, mc, gs, ns
  std::string_view title;       // page title
  int rawSize;                  // bytes of the raw file
  std::string_view extensions;  // raw file extensions, ';'-separated, the default first
};

std::span<const ScreenModeInfo> AllScreenModes();
const ScreenModeInfo& ModeInfo(ScreenMode mode);
// Case-insensitive; nullopt when nothing matches.
std::optional<ScreenMode> ModeFromName(std::string_view name);
// `extension` with or without its dot, any case: .scr ns, .mc mc, .gsc/.img gs, .mcx mcx, .rgb 3c.
std::optional<ScreenMode> ModeFromExtension(std::string_view extension);
// The mode whose raw file is `size` bytes; nullopt when none is.
std::optional<ScreenMode> ModeFromRawSize(int64_t size);

}  // namespace tavlin
