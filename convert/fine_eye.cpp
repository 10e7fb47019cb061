/*
 * Blurs linear light with a separable five-tap kernel, across then down, and measures how far the
 * blurred screen lies from the blurred picture. SeenFrame prepares the taps and edge factors that
 * Blurred reads, and SeenOf fills in the rest from a Work. Each row handed to the pool writes only
 * its own pixels.
 */
#include "convert/fine_eye.h"

namespace tavlin::fine {

std::vector<double> TapTotals(const Taps& taps, int length) {
  std::vector<double> inverse(static_cast<size_t>(length));
  for (int p = 0; p < length; ++p) {
    double total = 0;
    for (int i = -kReach; i <= kReach; ++i)
      if (p + i >= 0 && p + i < length) total += taps[size_t(i + kReach)];
    // At the left edge kEye has only 1, 0.607 and 0.135 inside, giving 1 / 1.742 = 0.574 against
    // about 0.403 mid-line, so a flat colour stays flat up to the border.
    inverse[size_t(p)] = 1 / total;
  }
  return inverse;
}

Seen SeenFrame(const Taps& taps) {
  return {taps, ReachOfTaps(taps), TapTotals(taps, kWidth), TapTotals(taps, kHeight), {}, {}, {}};
}

std::vector<Linear> Blurred(const Seen& seen, const std::vector<Linear>& light, WorkerPool& pool,
                            std::vector<Linear>& across) {
  across.resize(light.size());
  std::vector<Linear> out(light.size());
  pool.forEach(kHeight, [&](int, int y) {
    for (int x = 0; x < kWidth; ++x) {
      Linear sum;
      for (int i = -kReach; i <= kReach; ++i)
        if (x + i >= 0 && x + i < kWidth)
          sum = Add(sum, Scale(light[size_t(y) * kWidth + size_t(x + i)], seen.taps[size_t(i + kReach)]));
      across[size_t(y) * kWidth + size_t(x)] = Scale(sum, seen.acrossTotal[size_t(x)]);
    }
  });
  // Needs the first pass finished on every row, since each sum reads `across` up to two rows above
  // and below.
  pool.forEach(kHeight, [&](int, int y) {
    for (int x = 0; x < kWidth; ++x) {
      Linear sum;
      for (int i = -kReach; i <= kReach; ++i)
        if (y + i >= 0 && y + i < kHeight)
          sum = Add(sum, Scale(across[size_t(y + i) * kWidth + size_t(x)], seen.taps[size_t(i + kReach)]));
      out[size_t(y) * kWidth + size_t(x)] = Scale(sum, seen.downTotal[size_t(y)]);
    }
  });
  return out;
}

Seen SeenOf(const Taps& taps, const Work& w, WorkerPool& pool) {
  Seen seen = SeenFrame(taps);
  std::vector<Linear> across;
  seen.shown = Blurred(seen, w.shown, pool, across);
  const std::vector<Linear> picture = Blurred(seen, w.target, pool, across);
  seen.picture.resize(picture.size());
  seen.distance.resize(picture.size());
  pool.forEach(kHeight, [&](int, int y) {
    for (size_t i = size_t(y) * kWidth; i < size_t(y + 1) * kWidth; ++i) {
      seen.picture[i] = FastOklab(picture[i]);
      // `shown` itself stays in linear light; only the distance takes it through Oklab.
      seen.distance[i] = Distance(FastOklab(seen.shown[i]), seen.picture[i]);
    }
  });
  return seen;
}

}  // namespace tavlin::fine
