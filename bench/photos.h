#pragma once
// What the photo benchmarks share: the two photo-like pictures, made once, and
// the least of a benchmark's runs.
#include <algorithm>
#include <string>
#include <vector>

#include "screen/screen_mode.h"
#include "tests/convert/photo_pictures.h"

namespace tavlin::bench {

// 0 the portrait, 1 the still life.
inline const Bitmap& Photo(int which) {
  static const Bitmap portrait = PortraitPicture();
  static const Bitmap stillLife = StillLifePicture();
  return which == 0 ? portrait : stillLife;
}

// The least of several runs: the machine is shared, and only slowdowns vary.
inline double Least(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// "gs, portrait, 4 threads": what a run of Photo(photo) in `mode` on `threads` (0 every core) shows.
inline std::string PhotoLabel(ScreenMode mode, int photo, int threads) {
  return std::string(ModeInfo(mode).name) + (photo == 0 ? ", portrait, " : ", still life, ") +
         (threads == 0 ? "every core" : std::to_string(threads) + (threads == 1 ? " thread" : " threads"));
}

}  // namespace tavlin::bench
