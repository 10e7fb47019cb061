#pragma once
// How close a screen looks to the picture it was made from, as the eye sees it
// on a display: both blurred in light as at a viewing distance, then compared
// pixel by pixel with CIEDE2000; and for the two-frame modes, how much the
// display flickers.
#include <array>
#include <optional>
#include <vector>

#include "convert/fine_options.h"
#include "screen/bitmap.h"
#include "screen/screen_bytes.h"
#include "screen/display_palette.h"
#include "screen/screen_mode.h"

namespace tavlin {

// The two viewing distances: a cell's pixels blurred together (1) and close up (0.5).
inline constexpr std::array<double, 2> kScoreSigmas = {0.5, 1.0};

struct DistanceScore {
  double sigma = 0;  // of the Gaussian blur, in pixels
  double mean = 0;   // of CIEDE2000 over the pixels
  double p95 = 0;    // its 95th percentile
};

struct ScreenScore {
  std::array<DistanceScore, 2> distances;  // at kScoreSigmas
  // Two-frame modes: the mean difference of CIELAB lightness between the two
  // frames, each blurred at sigma 1, so neighbours in opposite frames cancel.
  std::optional<double> flicker;
  std::vector<float> errors;  // 256 x 192: each pixel's CIEDE2000 at sigma 1
};

// `picture` must be 256x192 (tavlin::Error otherwise). The screen is shown as
// the display would: colours from `palette` (3-Color's planes fully on), two
// frames mixed by `blend`.
ScreenScore ScoreScreen(const Bitmap& picture, ScreenMode mode, const ScreenBytes& bytes, const DisplayPalette& palette,
                        BlendModel blend);

// The errors as a picture: black for none through red and yellow to white at
// `full` CIEDE2000 and over.
Bitmap ErrorHeatMap(const ScreenScore& score, double full = 20);

}  // namespace tavlin
