#pragma once
// What the fine conversion method takes besides the options every converter
// has: the display it converts for, how a flickering display mixes two frames,
// how much flicker may cost, and the dithering.
#include <optional>
#include <span>
#include <string_view>

#include "screen/display_palette.h"

namespace tavlin {

enum class ConvertMethod { Classic, Fine };

// How two frames shown in turn mix: as light (a monitor, the eye) or by
// averaging their 8-bit values (what some emulators show).
enum class BlendModel { Light, Value };

enum class FineDither {
  None,
  FloydSteinberg,
  Atkinson,
  Sierra,
  JarvisJudiceNinke,
  Stucki,
  Burkes,
  Bayer4,
  Bayer8,
  BlueNoise,  // ordered, by a void-and-cluster mask (convert/fine_blue_noise.h)
};

struct FineDitherInfo {
  FineDither dither;
  std::string_view name;  // as --dither takes it
};

std::span<const FineDitherInfo> FineDithers();
// Case-insensitive; nullopt when nothing matches.
std::optional<FineDither> FineDitherFromName(std::string_view name);
std::string_view FineDitherName(FineDither dither);

inline constexpr int kDefaultFlicker = 20;
inline constexpr FineDither kDefaultFineDither = FineDither::FloydSteinberg;

struct FineOptions {
  DisplayPalette palette = TavlinPalette();
  BlendModel blend = BlendModel::Light;
  int flicker = kDefaultFlicker;  // 0..100: what flicker costs against accuracy
  FineDither dither = kDefaultFineDither;
  int strength = 100;  // 0..100: how much of the error is spread (or how deep the ordered pattern)
};

}  // namespace tavlin
