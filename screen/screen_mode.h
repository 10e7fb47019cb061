#pragma once
// The display modes: the window's five pages in their order, then the modes
// the command line and the view window have besides (EveryScreenMode, HasPage).
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tavlin {

enum class ScreenMode {
  ThreeColor,
  DoubleMultiColor,
  MultiColor,
  GigaScreen,
  Normal,
  // No page of their own:
  UlaPlus,
  Layer2,
  TimexHires,
  MultiColor4,
  MultiColor2,
};

struct ScreenModeInfo {
  ScreenMode mode;
  std::string_view name;        // command-line name: 3c, mcx, mc, gs, ns, ulaplus, layer2, hires, mc4, mc2
  std::string_view title;       // page title
  int rawSize;                  // bytes of the raw file
  std::string_view extensions;  // raw file extensions, ';'-separated, the default first
};

// The window's five pages.
std::span<const ScreenModeInfo> AllScreenModes();
// Whether the mode is one of the five pages' (the window's and the fine method's modes).
bool HasPage(ScreenMode mode);
// Every mode: the pages' five, then those without a page.
std::span<const ScreenModeInfo> EveryScreenMode();
const ScreenModeInfo& ModeInfo(ScreenMode mode);
// Case-insensitive; nullopt when nothing matches.
std::optional<ScreenMode> ModeFromName(std::string_view name);
// `extension` with or without its dot, any case: .scr ns, .mc mc, .gsc/.img gs, .mcx mcx, .rgb 3c,
// .nxi layer2, .mc4 mc4, .mc2 mc2 (ULAplus and Timex hi-res share .scr: ModeFromExtensionAndSize).
std::optional<ScreenMode> ModeFromExtension(std::string_view extension);
// As ModeFromExtension, but a file of `size` bytes whose extension another mode
// shares is that mode's when its raw size is `size` (a 12289-byte .scr is Timex
// hi-res, a 6976-byte one ULAplus).
std::optional<ScreenMode> ModeFromExtensionAndSize(std::string_view extension, int64_t size);
// The mode whose raw file is `size` bytes; nullopt when none is. A Layer 2
// file of pixels alone (49152 bytes) is none: its extension tells.
std::optional<ScreenMode> ModeFromRawSize(int64_t size);

}  // namespace tavlin
