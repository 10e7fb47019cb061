#pragma once
#include <atomic>

#include "convert/progress.h"
#include "screen/bitmap.h"
#include "screen/bytelist.h"

namespace tavlin {

inline constexpr double kDefaultTopPriority = 0.75;

// The Top Priority factor of a slider value 0..100, divided in extended precision like every
// converter expression and rounded once.
inline double TopPriorityFactor(int sliderValue) { return double(static_cast<long double>(sliderValue) / 100); }

enum class DitherMode : unsigned char { Nearest = 0, FloydSteinberg = 1, Stucki = 2 };

struct ConvertOptions {
  // Reports positions and answers whether to go on; nullptr: neither.
  ConvertProgress* progress = nullptr;
  // MultiColor and Double MultiColor: the Top Priority factor, read afresh for
  // every cell so the caller may change it while a conversion runs. nullptr
  // means kDefaultTopPriority.
  const std::atomic<double>* topPriority = nullptr;
  // The most worker threads a conversion may use: 0 every core, 1 the calling thread only.
  int threads = 0;
  DitherMode ditherMode = DitherMode::Stucki;  // 3-Color
  int screenDepth = 32;                        // 3-Color: depth of the reading buffer (16, 24, 32)
};

// What a converter hands back: the page's bytes and a 256x192 preview.
struct ConvertResult {
  tbytelist list;
  Bitmap preview;
};

}  // namespace tavlin
