#pragma once
// What every converter takes and hands back.
#include <atomic>
#include <string>
#include <string_view>

#include "convert/fine_options.h"
#include "convert/progress.h"
#include "base/extended.h"
#include "screen/bitmap.h"
#include "screen/screen_bytes.h"
#include "screen/kept_cells.h"
#include "base/error.h"
#include "screen/layout.h"

namespace tavlin {

inline constexpr double kDefaultTopPriority = 0.75;

// The Top Priority factor of a slider value 0..100, divided in extended precision like every
// converter expression and rounded once.
inline double TopPriorityFactor(int sliderValue) { return double(extended(sliderValue) / 100); }

enum class DitherMode : unsigned char { Nearest = 0, FloydSteinberg = 1, Stucki = 2 };

// How the attribute-based converters choose a cell's pair; both give the same bytes.
enum class PairSearch {
  // Every candidate costed in full, one by one, in order: the reference the
  // other is held to.
  Literal,
  // Quick estimates rule out the candidates that cannot be chosen; the rest
  // are costed exactly as Literal does.
  Filtered,
};

struct ConvertOptions {
  // Reports positions and answers whether to go on; nullptr: neither.
  ConvertProgress* progress = nullptr;
  // MultiColor and Double MultiColor: the Top Priority factor, read afresh for
  // every cell so the caller may change it while a conversion runs. nullptr
  // means kDefaultTopPriority.
  const std::atomic<double>* topPriority = nullptr;
  // The most worker threads a conversion may use: 0 every core, 1 the calling thread only.
  int threads = 0;
  DitherMode ditherMode = DitherMode::Stucki;  // 3-Color, Layer 2
  int screenDepth = 32;                        // 3-Color: depth of the reading buffer (16, 24, 32)
  bool choosePalette = false;  // Layer 2: a palette chosen for the picture, not the Next's default one
  // Classic: the converters above, exact to the byte. Fine: convert/fine_convert.h,
  // which reads `fine` and `threads` and `progress` only.
  ConvertMethod method = ConvertMethod::Classic;
  FineOptions fine;
  // Cells touched up by hand, taken as they are while every other cell is
  // converted; nullptr or no cells kept: the plain conversion. Its mode must
  // be the conversion's and its bytes a raw file of the mode (tavlin::Error otherwise).
  const KeptScreen* keep = nullptr;
};

// The Top Priority factor for the next cell. Nothing else is published
// through it, so any recent value will do.
inline double TopPriority(const ConvertOptions& options) {
  return options.topPriority ? options.topPriority->load(std::memory_order_relaxed) : kDefaultTopPriority;
}

// The converters' planes hold exactly one 256x192 screen: a picture of any
// other size is refused before anything is read from it.
inline void RequireScreenPicture(const Bitmap& picture, std::string_view converter) {
  if (picture.width() == kScreenWidth && picture.height() == kScreenHeight) return;
  throw Error("Cannot convert to " + std::string(converter) + ": the picture is " + std::to_string(picture.width()) +
              "x" + std::to_string(picture.height()) + ", not 256x192");
}

// What a converter hands back: the page's bytes and a 256x192 preview.
struct ConvertResult {
  ScreenBytes bytes;
  Bitmap preview;
};

}  // namespace tavlin
