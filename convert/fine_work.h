#pragma once
// What a fine conversion works on: the options a pixel has (one colour, a
// pair of colours shown in turn, or a 3-Color corner), a cell's colours, the
// settings the options give, and the working picture with the error spread
// over it so far.
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "convert/colour_science.h"
#include "convert/fine_dither.h"
#include "convert/fine_light.h"
#include "convert/fine_options.h"
#include "screen/bitmap.h"
#include "screen/layout.h"
#include "screen/screen_mode.h"

namespace tavlin::fine {

inline constexpr int kWidth = kScreenWidth, kHeight = kScreenHeight;
inline constexpr int kCellWidth = 8;

// What a pixel can show: one colour index (one frame), a pair of them in turn
// (two frames; index first * 16 + second) or a 3-Color corner.
struct Entry {
  Linear light;
  Lab lab;
  double flicker = 0;  // squared Oklab lightness difference of the two frames
  double phase = 0;    // first frame's lightness minus the second's
};

// How the mode's screens are laid out for the fine method.
struct Geometry {
  int frames;      // 1 or 2 (3-Color is converted apart)
  int cellHeight;  // 8 or 1
  int cellRows() const { return kHeight / cellHeight; }
  int cellPixels() const { return kCellWidth * cellHeight; }
};

Geometry GeometryOf(ScreenMode mode);

// A cell's colours: per frame an ink and a paper of the same brightness.
struct Candidate {
  std::array<uint8_t, 2> ink{}, paper{};
};

// The ink/paper pairs of one frame, paper never below ink: the swapped pair is
// the same choice with the bits inverted; 36 of each brightness.
inline constexpr size_t kFramePairCount = 72;
const std::vector<std::array<uint8_t, 2>>& FramePairs();

// The options a pixel has: ink or paper in each frame.
inline int OptionCount(const Geometry& g) { return g.frames == 1 ? 2 : 4; }

// Option k of a cell: bit 1 set shows the first frame's ink, bit 0 the second's.
inline int EntryOf(const Geometry& g, const Candidate& c, int k) {
  if (g.frames == 1) return k ? c.ink[0] : c.paper[0];
  return ((k & 2) ? c.ink[0] : c.paper[0]) * 16 + ((k & 1) ? c.ink[1] : c.paper[1]);
}

struct Settings {
  Geometry geometry;
  std::vector<Entry> entries;
  std::span<const DiffusionShare> kernel;
  FineDither dither;
  double strength;
  double flickerWeight;
  double phaseWeight;
  double crossShare = 1;  // of the error a pixel spreads into other cells
  // Normal Screen's cell price: by CIEDE2000 (convert/fine_ciede.h) at both
  // distances rather than Oklab at sigma 1, the candidates the quick price's
  // few and the pairs whose mix comes nearest the cell's mean.
  bool ciedePrice = false;
};

// Every option's light and Oklab on the options' display: 16 colours, or the
// 256 pairs of two frames mixed as the blend model has them.
std::vector<Entry> Entries(const Geometry& g, const FineOptions& fine);

// +1 or -1 in a checkerboard: which frame a blend's brighter half should be in.
inline double PhaseSign(int x, int y) { return ((x + y) & 1) ? 1.0 : -1.0; }

// The working picture: the target in light and the error spread so far.
struct Work {
  std::vector<Linear> target;  // kWidth x kHeight
  std::vector<Linear> error;
  std::vector<Linear> shown;    // what the screen shows where it is decided
  std::vector<uint8_t> option;  // per pixel, the option it shows
  std::vector<Candidate> cells;  // per cell
  // Kept cells: per pixel the bits of its option a kept frame fixes and their
  // values (all 0 where nothing is kept); `allFixed` is every frame's bits.
  std::vector<uint8_t> fixedMask, fixedBits;
  uint8_t allFixed = 1;
  bool fullyKept(size_t at) const { return fixedMask[at] == allFixed; }
};

// `picture` (256x192) in light, nothing spread, shown or kept yet.
Work WorkOf(const Bitmap& picture);

// The bit of a pixel's option that says whether frame f shows its ink.
inline uint8_t FrameBit(const Geometry& g, int f) { return uint8_t(g.frames == 1 || f == 1 ? 1 : 2); }

// Whether option k agrees with the bits kept cells fix.
inline bool Allowed(int k, uint8_t mask, uint8_t bits) { return (k & mask) == bits; }

// The option nearest in light (the space the error is spread in, so the
// dither keeps the mean), with flicker priced in; between options that show
// the same blend, the one whose brighter frame the checkerboard asks for.
inline int PickOption(const Settings& s, const Candidate& c, const Linear& v, int x, int y, uint8_t mask,
                      uint8_t bits) {
  int best = bits;
  double bestCost = std::numeric_limits<double>::infinity(), bestPhase = 0;
  const double sign = PhaseSign(x, y);
  for (int k = 0; k < OptionCount(s.geometry); ++k) {
    if (!Allowed(k, mask, bits)) continue;
    const Entry& e = s.entries[size_t(EntryOf(s.geometry, c, k))];
    const Linear off = Sub(v, e.light);
    const double d = Dot(off, off) + s.flickerWeight * e.flicker;
    if (d < bestCost || (d == bestCost && sign * e.phase > bestPhase)) {
      bestCost = d;
      bestPhase = sign * e.phase;
      best = k;
    }
  }
  return best;
}

// What an option costs a pixel besides its colour: its flicker and the checkerboard's wish.
inline double OwnCost(const Settings& s, const Entry& e, int x, int y) {
  return s.flickerWeight * e.flicker - s.phaseWeight * PhaseSign(x, y) * e.phase;
}

// Spreads a pixel's error at (x, y) by the kernel onto the pixels `at(x, y)`
// gives (nullptr: one the error does not reach), each share scaled by `part(x, y)`.
template <typename At, typename Part>
void SpreadError(std::span<const DiffusionShare> kernel, int x, int y, const Linear& err, At at, Part part) {
  for (const DiffusionShare& share : kernel)
    if (Linear* to = at(x + share.dx, y + share.dy))
      *to = Add(*to, Scale(err, share.weight * part(x + share.dx, y + share.dy)));
}

template <typename At>
void SpreadError(std::span<const DiffusionShare> kernel, int x, int y, const Linear& err, At at) {
  SpreadError(kernel, x, y, err, at, [](int, int) { return 1.0; });
}

// The pixels of a whole-screen error buffer.
inline auto OnScreen(std::vector<Linear>& error) {
  return [&error](int x, int y) {
    return x >= 0 && x < kWidth && y < kHeight ? &error[size_t(y) * kWidth + size_t(x)] : nullptr;
  };
}

// The ordered methods' push at (x, y) for a cell whose colours span `spread` per channel.
inline Linear OrderedPush(const Settings& s, const Linear& spread, int x, int y) {
  return Scale(spread, OrderedThreshold(s.dither, x, y) * s.strength);
}

// How far the candidate's options span per channel.
Linear Spread(const Settings& s, const Candidate& c);

}  // namespace tavlin::fine
