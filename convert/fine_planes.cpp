#include "convert/fine_planes.h"

#include <array>
#include <limits>
#include <vector>

#include "convert/fine_kept.h"
#include "convert/fine_quadratic_search.h"
#include "convert/fine_work.h"
#include "convert/screen_encode.h"
#include "convert/worker_pool.h"
#include "screen/screen_decode.h"

namespace tavlin::fine {

namespace {

// Corner k's light: red, green and blue on by its bits 0, 1 and 2, as its pixel's planes show them.
constexpr std::array<Linear, 8> kCorners = [] {
  std::array<Linear, 8> corners;
  for (int k = 0; k < 8; ++k) corners[size_t(k)] = {double(k & 1), double((k >> 1) & 1), double((k >> 2) & 1)};
  return corners;
}();

// More of the luminance difference than the whole is left out of a corner's
// price under diffusion: on our photos, with the search after it, 2.3 and 0.9
// points closer at sigma 0.5, 0.8 closer and 0.4 further at sigma 1. The price
// stays positive: luminance is at most 0.75 of a change's length, 0.56 squared.
constexpr double kLuminanceLeftOut = 1.3;
// The search after the diffusion: Oklab's lightness at half its colour axes
// (0.5 and 0.8 points closer at sigma 0.5 than at 0.3, as close at sigma 1),
// one sweep (3.7 and 2.9 points closer at sigma 1 than the diffusion alone,
// 0.6 and 0.2 at sigma 0.5; a second gains 1 more at sigma 1 for about
// 2.5 ms more on one thread, beyond Live's budget).
constexpr double kSearchLightnessShare = 0.5;
constexpr int kSearchSweeps = 1;

// The nearest corner in light: each channel on from half its light.
int NearestCorner(const Linear& v) { return (v.r >= 0.5 ? 1 : 0) | (v.g >= 0.5 ? 2 : 0) | (v.b >= 0.5 ? 4 : 0); }

// Under diffusion, the corner nearest in light with its luminance difference
// taken off (kLuminanceLeftOut of it): the error still spreads in light, so the
// mean is kept, but a grey comes out as red, green and blue dots rather than
// white ones on black, whose brightness the eye sees far more (on our photos 5
// points closer at sigma 1, 7 at sigma 0.5).
int DiffusedCorner(const Linear& v) {
  const auto luminance = [](const Linear& c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; };
  int best = 0;
  double bestCost = std::numeric_limits<double>::infinity();
  for (int k = 0; k < 8; ++k) {
    const Linear off = Sub(v, kCorners[size_t(k)]);
    const double y = luminance(off);
    const double cost = Dot(off, off) - kLuminanceLeftOut * y * y;
    if (cost < bestCost) {
      bestCost = cost;
      best = k;
    }
  }
  return best;
}

}  // namespace

ConvertResult ConvertPlanes(const Bitmap& picture, const ConvertOptions& options) {
  const FineOptions& fine = options.fine;
  const std::span<const DiffusionShare> kernel = DiffusionKernel(fine.dither);
  const double strength = fine.strength / 100.0;
  Work w = WorkOf(picture);
  // The kept cells' corners, as their three planes' bits give them.
  if (Keeps(options))
    ForKeptPixels(
        ScreenMode::ThreeColor, *options.keep,
        [&](int, int plane, int y, int x, int ink) {
          const size_t at = size_t(y) * kWidth + size_t(x);
          w.fixedMask[at] = 1;
          w.fixedBits[at] = uint8_t(w.fixedBits[at] | ink << plane);
        },
        [](int, int, int, uint8_t) {});
  std::vector<ScreenCells> planes(3);
  for (ScreenCells& p : planes) p.ink.assign(size_t(kWidth) * kHeight, 0);
  const bool diffusing = !kernel.empty() && fine.strength > 0;
  const auto onScreen = OnScreen(w.error);
  const auto diffuse = [&] {
    for (int y = 0; y < kHeight; ++y) {
      if (y % 8 == 0) CheckGoOn(options.progress);
      // Odd lines right to left, the kernel mirrored, so the error does not
      // always drift the same way (on our photos 0.2 and 0.3 points closer at
      // sigma 1, 0.15 at sigma 0.5; the cell modes gained nothing so).
      const bool back = (y & 1) != 0;
      for (int i = 0; i < kWidth; ++i) {
        const int x = back ? kWidth - 1 - i : i;
        const auto mirrored = [&onScreen, back, x](int xx, int yy) { return onScreen(back ? 2 * x - xx : xx, yy); };
        const size_t at = size_t(y) * kWidth + size_t(x);
        const Linear want = Add(w.target[at], w.error[at]);
        const double push = OrderedThreshold(fine.dither, x, y) * strength;
        const Linear v = Clamped(Add(want, {push, push, push}));
        const int best = w.fixedMask[at] ? w.fixedBits[at] : diffusing ? DiffusedCorner(v) : NearestCorner(v);
        w.option[at] = uint8_t(best);
        w.shown[at] = kCorners[size_t(best)];
        SpreadError(kernel, x, y, Scale(Sub(v, w.shown[at]), strength), mirrored);
      }
      if (options.progress) options.progress->setPosition(y + 1);
    }
  };
  // Each pixel then takes the corner, or trades its corner with a neighbour's,
  // that brings the screen closer as the eye sees it, as Normal Screen's do;
  // only under diffusion at full strength, so an ordered pattern, a weaker
  // dither or none is kept as asked. The search's metric, from the picture
  // alone, is worked out on the other threads while this one diffuses.
  if (diffusing && fine.strength == 100) {
    WorkerPool pool(options.threads, kHeight);
    SearchColours(kCorners, kSearchLightnessShare, kSearchSweeps, w, pool, diffuse);
  } else {
    diffuse();
  }
  for (size_t at = 0; at < w.option.size(); ++at)
    for (int plane = 0; plane < 3; ++plane) planes[size_t(plane)].ink[at] = uint8_t((w.option[at] >> plane) & 1);
  ConvertResult result;
  result.bytes = EncodeScreen(ScreenMode::ThreeColor, planes);
  if (Keeps(options)) CopyKept(ScreenMode::ThreeColor, *options.keep, result.bytes);
  result.preview = DecodeScreen(ScreenMode::ThreeColor, result.bytes);
  return result;
}

}  // namespace tavlin::fine
