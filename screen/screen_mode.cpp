#include "screen/screen_mode.h"

#include <algorithm>
#include <array>

#include "screen/layout.h"
#include "base/no_case.h"

namespace tavlin {

namespace {

constexpr size_t kPages = 5;

constexpr std::array<ScreenModeInfo, 10> kModes = {{
    {ScreenMode::ThreeColor, "3c", "3-Color", kThreeColorSize, "rgb"},
    {ScreenMode::DoubleMultiColor, "mcx", "Double MC", kDoubleMultiColorSize, "mcx"},
    {ScreenMode::MultiColor, "mc", "MultiColor", kMultiColorSize, "mc"},
    {ScreenMode::GigaScreen, "gs", "GigaScreen", kGigaScreenSize, "gsc;img"},
    {ScreenMode::Normal, "ns", "Normal Screen", kScreenSize, "scr"},
    {ScreenMode::UlaPlus, "ulaplus", "ULAplus", kUlaPlusSize, "scr"},
    {ScreenMode::Layer2, "layer2", "Layer 2", kLayer2Size, "nxi"},
    {ScreenMode::TimexHires, "hires", "Timex hi-res", kTimexHiresSize, "scr"},
    {ScreenMode::MultiColor4, "mc4", "MultiColor 8x4", kMultiColor4Size, "mc4"},
    {ScreenMode::MultiColor2, "mc2", "MultiColor 8x2", kMultiColor2Size, "mc2"},
}};

bool HasExtension(const ScreenModeInfo& m, std::string_view extension) {
  std::string_view list = m.extensions;
  while (!list.empty()) {
    const size_t end = std::min(list.find(';'), list.size());
    if (EqualNoCase(list.substr(0, end), extension)) return true;
    list.remove_prefix(std::min(end + 1, list.size()));
  }
  return false;
}

}  // namespace

std::span<const ScreenModeInfo> AllScreenModes() { return std::span(kModes).first(kPages); }

bool HasPage(ScreenMode mode) { return size_t(mode) < kPages; }

std::span<const ScreenModeInfo> EveryScreenMode() { return kModes; }

const ScreenModeInfo& ModeInfo(ScreenMode mode) { return kModes[static_cast<size_t>(mode)]; }

std::optional<ScreenMode> ModeFromName(std::string_view name) {
  for (const auto& m : kModes)
    if (EqualNoCase(m.name, name)) return m.mode;
  return std::nullopt;
}

std::optional<ScreenMode> ModeFromExtension(std::string_view extension) {
  if (extension.starts_with('.')) extension.remove_prefix(1);
  for (const auto& m : kModes)
    if (HasExtension(m, extension)) return m.mode;
  return std::nullopt;
}

std::optional<ScreenMode> ModeFromExtensionAndSize(std::string_view extension, int64_t size) {
  if (extension.starts_with('.')) extension.remove_prefix(1);
  for (const auto& m : kModes)
    if (m.rawSize == size && HasExtension(m, extension)) return m.mode;
  return ModeFromExtension(extension);
}

std::optional<ScreenMode> ModeFromRawSize(int64_t size) {
  for (const auto& m : kModes)
    if (m.rawSize == size) return m.mode;
  return std::nullopt;
}

}  // namespace tavlin
