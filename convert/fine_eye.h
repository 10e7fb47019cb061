#pragma once
// The eye at a viewing distance, as the fine method prices a screen: a
// Gaussian blur with its taps written out (so no library's exp decides a
// byte), the screen and the picture blurred so, and the order pixels are
// revisited in so that no two threads ever see each other's pixels.
#include <array>
#include <vector>

#include "convert/fine_work.h"
#include "convert/worker_pool.h"

namespace tavlin::fine {

inline constexpr int kReach = 2;
using Taps = std::array<double, 2 * kReach + 1>;

// Where a cell's pixels blur together: sigma 1, taps exp(-i^2 / 2) to i = 2.
// (Pricing the close view, sigma 0.5, as well made both views' scores worse
// when cells are chosen, on our photos.)
inline constexpr Taps kEye = {0.1353352832366127, 0.6065306597126334, 1.0, 0.6065306597126334,
                              0.1353352832366127};
// Up close, sigma 0.5: exp(-2 i^2), cut at i = 1 (the next tap is 3e-4).
inline constexpr Taps kEyeClose = {0, 0.1353352832366127, 1.0, 0.1353352832366127, 0};

// How far the taps reach that are not 0 (the close view's outer taps are).
inline int ReachOfTaps(const Taps& taps) { return taps[0] == 0 ? 1 : kReach; }

// 1 / the sum of the taps that fall on the screen, at each position of a line `length` long.
std::vector<double> TapTotals(const Taps& taps, int length);

// The screen and the picture blurred as the eye sees them at one distance.
struct Seen {
  Taps taps;
  int reach;  // of the taps that are not 0
  std::vector<double> acrossTotal, downTotal;
  std::vector<Linear> shown;
  std::vector<Lab> picture;      // in Oklab
  std::vector<double> distance;  // between them, per pixel
  double weight(int fromX, int fromY, int x, int y) const {
    return taps[size_t(fromX - x + kReach)] * taps[size_t(fromY - y + kReach)] * acrossTotal[size_t(x)] *
           downTotal[size_t(y)];
  }
};

// The blur's taps and edge totals alone, nothing blurred yet.
Seen SeenFrame(const Taps& taps);

// `light` blurred by the seen taps, row by row on the pool's threads, each
// row's sums in a fixed order. `across` holds the first pass (kept by the
// caller for the next blur: every fresh megabyte costs page faults).
std::vector<Linear> Blurred(const Seen& seen, const std::vector<Linear>& light, WorkerPool& pool,
                            std::vector<Linear>& across);

// The working picture's screen and target blurred, and their distances.
Seen SeenOf(const Taps& taps, const Work& w, WorkerPool& pool);

// The pixels (x, y) reaches on the screen: [x0, x1] x [y0, y1].
struct Reach {
  int x0, x1, y0, y1;
};

inline Reach ReachOf(const Seen& seen, int x, int y) {
  return {std::max(0, x - seen.reach), std::min(kWidth - 1, x + seen.reach), std::max(0, y - seen.reach),
          std::min(kHeight - 1, y + seen.reach)};
}

// The side of VisitInBlocks's blocks.
inline constexpr int kVisitBlock = 8;

// Calls visit(x, y) on every pixel, in 8x8 blocks in four turns, the blocks of
// a turn two blocks apart and run in parallel: no pixel of one block sees a
// pixel of another through the blur, so the screen is the same on any number
// of threads. A thread takes a whole row of a turn's blocks: blocks side by
// side on two threads would write the same cache lines (a line holds 64
// pixels' options), which took more time than the work itself on 4 threads.
template <typename Visit>
void VisitInBlocks(WorkerPool& pool, Visit visit) {
  constexpr int block = kVisitBlock;
  constexpr int columns = kWidth / block / 2, rows = kHeight / block / 2;
  for (int turn = 0; turn < 4; ++turn)
    pool.forEach(rows, [&](int, int row) {
      const int by = (2 * row + turn / 2) * block;
      for (int column = 0; column < columns; ++column) {
        const int bx = (2 * column + turn % 2) * block;
        for (int y = by; y < by + block; ++y)
          for (int x = bx; x < bx + block; ++x) visit(x, y);
      }
    });
}

}  // namespace tavlin::fine
