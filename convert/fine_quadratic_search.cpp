#include "convert/fine_quadratic_search.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "convert/fine_eye.h"

namespace tavlin::fine {

namespace {

constexpr double kSecant = 0.05;
// Normal Screen's two sweeps, at sigma 1 only, score as Refine's one pass at
// both distances did at sigma 1 (2 points less at sigma 0.5), in two thirds of
// its time.
constexpr int kNormalSweeps = 2;

struct Metric {
  double xx, xy, xz, yy, yz, zz;  // symmetric 3x3
  Linear times(const Linear& v) const {
    return {xx * v.r + xy * v.g + xz * v.b, xy * v.r + yy * v.g + yz * v.b, xz * v.r + yz * v.g + zz * v.b};
  }
};

// Oklab's change per unit of each channel at p, lightness at `lightnessShare`
// of the colour axes: its matrices about the cube root's secant over kSecant at
// each cone response (towards the middle, so the secant stays inside the
// table's range).
Metric MetricAt(const Linear& p, double lightnessShare) {
  const FastCubeRoot& cbrt = Cbrt();
  const Linear c = Clamped(p);
  std::array<double, 3> slope;
  for (size_t j = 0; j < 3; ++j) {
    const double cone = kOklabCones[j][0] * c.r + kOklabCones[j][1] * c.g + kOklabCones[j][2] * c.b;
    const double h = cone + kSecant <= 1 ? kSecant : -kSecant;
    slope[j] = (cbrt(cone + h) - cbrt(cone)) / h;
  }
  std::array<Lab, 3> d;
  for (size_t ch = 0; ch < 3; ++ch) {
    std::array<double, 3> out{};
    for (size_t i = 0; i < 3; ++i)
      for (size_t j = 0; j < 3; ++j) out[i] += kOklabLab[i][j] * slope[j] * kOklabCones[j][ch];
    d[ch] = {out[0], out[1], out[2]};
  }
  const auto dot = [lightnessShare](const Lab& x, const Lab& y) {
    return lightnessShare * x.l * y.l + x.a * y.a + x.b * y.b;
  };
  return {dot(d[0], d[0]), dot(d[0], d[1]), dot(d[0], d[2]), dot(d[1], d[1]), dot(d[1], d[2]), dot(d[2], d[2])};
}

// The pixels a pixel's light reaches through the eye's blur, with their weights
// across and down (the taps renormalised at the screen's edges, as Seen has them).
struct Footprint {
  Reach reach;
  std::array<double, 2 * kReach + 1> across{}, down{};  // from reach.x0 and reach.y0
};

Footprint FootprintOf(const Seen& seen, int x, int y) {
  Footprint f{ReachOf(seen, x, y), {}, {}};
  for (int qx = f.reach.x0; qx <= f.reach.x1; ++qx)
    f.across[size_t(qx - f.reach.x0)] = seen.taps[size_t(x - qx + kReach)] * seen.acrossTotal[size_t(qx)];
  for (int qy = f.reach.y0; qy <= f.reach.y1; ++qy)
    f.down[size_t(qy - f.reach.y0)] = seen.taps[size_t(y - qy + kReach)] * seen.downTotal[size_t(qy)];
  return f;
}

// Calls at(q, weight) for every pixel q the footprint covers.
template <typename At>
void ForFootprint(const Footprint& f, At at) {
  for (int qy = f.reach.y0; qy <= f.reach.y1; ++qy)
    for (int qx = f.reach.x0; qx <= f.reach.x1; ++qx)
      at(size_t(qy) * kWidth + size_t(qx), f.across[size_t(qx - f.reach.x0)] * f.down[size_t(qy - f.reach.y0)]);
}

// The seen error at one viewing distance, as the quadratic search keeps it.
struct QuadraticView {
  Seen seen;
  std::vector<Metric> metric;
  std::vector<Linear> residual, pull;  // r and M r
};

QuadraticView ViewOf(const Taps& taps, double lightnessShare, const Work& w, WorkerPool& pool) {
  QuadraticView v{SeenFrame(taps), {}, {}, {}};
  std::vector<Linear> across;
  v.residual = Blurred(v.seen, w.shown, pool, across);  // the blurred screen, then less the picture
  const std::vector<Linear> picture = Blurred(v.seen, w.target, pool, across);
  v.metric.resize(picture.size());
  v.pull.resize(picture.size());
  pool.forEach(kHeight, [&](int, int y) {
    for (size_t q = size_t(y) * kWidth; q < size_t(y + 1) * kWidth; ++q) {
      v.metric[q] = MetricAt(picture[q], lightnessShare);
      v.residual[q] = Sub(v.residual[q], picture[q]);
    }
  });
  pool.forEach(kHeight, [&](int, int y) {
    for (size_t q = size_t(y) * kWidth; q < size_t(y + 1) * kWidth; ++q) v.pull[q] = v.metric[q].times(v.residual[q]);
  });
  return v;
}

// Each pixel in turn, in blocks as Refine goes, takes the option of its cell
// that lowers the quadratic price of the screen at the view.
void SearchPixels(const Settings& s, Work& w, WorkerPool& pool, QuadraticView& view, int sweeps) {
  const Geometry& g = s.geometry;
  const auto visit = [&](int x, int y) {
    const size_t at = size_t(y) * kWidth + size_t(x);
    if (w.fullyKept(at)) return;
    const Candidate& c = w.cells[size_t((y / g.cellHeight) * kByteColumns + x / kCellWidth)];
    const Footprint f = FootprintOf(view.seen, x, y);
    Linear a;
    ForFootprint(f, [&](size_t q, double weight) { a = Add(a, Scale(view.pull[q], weight)); });
    // B with the metric taken as the pixel's own across its footprint: the
    // blurred picture's metric changes little over two pixels.
    double across = 0, down = 0;
    for (const double t : f.across) across += t * t;
    for (const double t : f.down) down += t * t;
    const double ww = across * down;
    const Metric& m = view.metric[at];
    const Metric b = {ww * m.xx, ww * m.xy, ww * m.xz, ww * m.yy, ww * m.yz, ww * m.zz};
    const int now = w.option[at];
    int best = now;
    double bestCost = 0;
    for (int k = 0; k < OptionCount(g); ++k) {
      if (EntryOf(g, c, k) == EntryOf(g, c, now) || !Allowed(k, w.fixedMask[at], w.fixedBits[at])) continue;
      const Linear d = Sub(s.entries[size_t(EntryOf(g, c, k))].light, w.shown[at]);
      const double cost = 2 * Dot(d, a) + Dot(d, b.times(d));
      if (cost < bestCost) {
        bestCost = cost;
        best = k;
      }
    }
    if (best == now) return;
    const Linear light = s.entries[size_t(EntryOf(g, c, best))].light;
    const Linear d = Sub(light, w.shown[at]);
    ForFootprint(f, [&](size_t q, double weight) {
      view.residual[q] = Add(view.residual[q], Scale(d, weight));
      view.pull[q] = view.metric[q].times(view.residual[q]);
    });
    w.option[at] = uint8_t(best);
    w.shown[at] = light;
  };
  for (int sweep = 0; sweep < sweeps; ++sweep) VisitInBlocks(pool, visit);
}

// Along one axis at each position: the weights of its footprint (from `from`
// to `to`, as FootprintOf has them) and the sums of their products with the
// footprints' weights of the positions up to 2 kReach away (shared[2 kReach]
// its own).
struct Axis {
  int from, to;
  std::array<double, 2 * kReach + 1> weights;
  std::array<double, 4 * kReach + 1> shared;
};

std::vector<Axis> AxisOf(const Seen& seen, int length) {
  const std::vector<double>& totals = length == kWidth ? seen.acrossTotal : seen.downTotal;
  std::vector<Axis> axis(static_cast<size_t>(length));
  for (int p = 0; p < length; ++p) {
    Axis& a = axis[size_t(p)];
    a = {std::max(0, p - seen.reach), std::min(length - 1, p + seen.reach), {}, {}};
    for (int q = a.from; q <= a.to; ++q)
      a.weights[size_t(q - a.from)] = seen.taps[size_t(p - q + kReach)] * totals[size_t(q)];
  }
  for (int p = 0; p < length; ++p)
    for (int i = 0; i <= 4 * kReach; ++i) {
      const int o = p + i - 2 * kReach;
      if (o < 0 || o >= length) continue;
      Axis& a = axis[size_t(p)];
      const Axis& b = axis[size_t(o)];
      for (int q = std::max(a.from, b.from); q <= std::min(a.to, b.to); ++q)
        a.shared[size_t(i)] += a.weights[size_t(q - a.from)] * b.weights[size_t(q - b.from)];
    }
  return axis;
}

// The residual blurred about each pixel, the sum over its footprint of the
// blurred screen less the blurred picture by the footprint's weights, straight
// from the screen less the picture: the two blurs in one, by the footprints'
// shared weights. The first pass goes into w.error and the result takes
// w.target's place, both spent by then (a fresh megabyte costs page faults).
std::vector<Linear> BlurredAbout(Work& w, const std::vector<Axis>& columns, const std::vector<Axis>& lines,
                                 WorkerPool& pool) {
  std::vector<Linear>& across = w.error;
  constexpr int reach = 2 * kReach;
  pool.forEach(kHeight, [&](int, int y) {
    for (int x = 0; x < kWidth; ++x) {
      const Axis& c = columns[size_t(x)];
      Linear sum;
      for (int q = std::max(0, x - reach); q <= std::min(kWidth - 1, x + reach); ++q) {
        const size_t at = size_t(y) * kWidth + size_t(q);
        sum = Add(sum, Scale(Sub(w.shown[at], w.target[at]), c.shared[size_t(q - x + reach)]));
      }
      across[size_t(y) * kWidth + size_t(x)] = sum;
    }
  });
  std::vector<Linear> out = std::move(w.target);
  pool.forEach(kHeight, [&](int, int y) {
    const Axis& l = lines[size_t(y)];
    for (int x = 0; x < kWidth; ++x) {
      Linear sum;
      for (int q = std::max(0, y - reach); q <= std::min(kHeight - 1, y + reach); ++q)
        sum = Add(sum, Scale(across[size_t(q) * kWidth + size_t(x)], l.shared[size_t(q - y + reach)]));
      out[size_t(y) * kWidth + size_t(x)] = sum;
    }
  });
  return out;
}

// The metric about the blurred picture at every second pixel across and down
// (of pixel 2i, 2j at i, j): it changes little over two pixels, and is the
// dearest part to work out. The picture is blurred there alone, as Blurred
// would. `alongside` runs on the calling thread meanwhile (before its first
// line of metrics, or after them all if the others took every line).
std::vector<Metric> HalfMetrics(const Seen& seen, const Work& w, double lightnessShare, WorkerPool& pool,
                                const std::function<void()>& alongside) {
  std::vector<Metric> metric(w.target.size() / 4);
  bool ran = false;  // the calling thread's alone
  pool.forEach(kHeight / 2, [&](int thread, int j) {
    if (thread == 0 && !ran) {
      ran = true;
      alongside();
    }
    const int y = 2 * j;
    for (int i = 0; i < kWidth / 2; ++i) {
      const int x = 2 * i;
      Linear sum;
      for (int qy = std::max(0, y - kReach); qy <= std::min(kHeight - 1, y + kReach); ++qy) {
        Linear line;
        for (int qx = std::max(0, x - kReach); qx <= std::min(kWidth - 1, x + kReach); ++qx)
          line = Add(line, Scale(w.target[size_t(qy) * kWidth + size_t(qx)], seen.taps[size_t(qx - x + kReach)]));
        sum = Add(sum, Scale(line, seen.taps[size_t(qy - y + kReach)]));
      }
      const Linear picture = Scale(sum, seen.acrossTotal[size_t(x)] * seen.downTotal[size_t(y)]);
      metric[size_t(j) * (kWidth / 2) + size_t(i)] = MetricAt(picture, lightnessShare);
    }
  });
  if (!ran) alongside();
  return metric;
}

}  // namespace

void SearchQuadratic(const Settings& s, Work& w, WorkerPool& pool) {
  QuadraticView view = ViewOf(kEye, kLightnessShare, w, pool);
  SearchPixels(s, w, pool, view, kNormalSweeps);
}

void SearchColours(std::span<const Linear> colours, double lightnessShare, int sweeps, Work& w, WorkerPool& pool,
                   const std::function<void()>& decide) {
  const Seen seen = SeenFrame(kEye);
  const std::vector<Metric> metric = HalfMetrics(seen, w, lightnessShare, pool, decide);
  const std::vector<Axis> columns = AxisOf(seen, kWidth), lines = AxisOf(seen, kHeight);
  // Kept up to date as pixels change, so a pixel visited reads its a (and
  // its partners') rather than summing its footprint: few pixels change.
  std::vector<Linear> about = BlurredAbout(w, columns, lines, pool);
  // A change d at (cx, cy) moves the residual blurred about every pixel
  // within 2 kReach by the footprints' shared weights.
  const auto change = [&](int cx, int cy, const Linear& d) {
    const Axis &across = columns[size_t(cx)], &down = lines[size_t(cy)];
    for (int y = std::max(0, cy - 2 * kReach); y <= std::min(kHeight - 1, cy + 2 * kReach); ++y) {
      const Linear dy = Scale(d, down.shared[size_t(y - cy + 2 * kReach)]);
      for (int x = std::max(0, cx - 2 * kReach); x <= std::min(kWidth - 1, cx + 2 * kReach); ++x) {
        Linear& v = about[size_t(y) * kWidth + size_t(x)];
        v = Add(v, Scale(dy, across.shared[size_t(x - cx + 2 * kReach)]));
      }
    }
  };
  // Each colour's products of its channels, as c' M c takes them from M's six entries.
  std::vector<std::array<double, 6>> squares;
  for (const Linear& c : colours)
    squares.push_back({c.r * c.r, c.g * c.g, c.b * c.b, 2 * c.r * c.g, 2 * c.r * c.b, 2 * c.g * c.b});
  constexpr size_t kOwn = 2 * kReach, kNext = 2 * kReach + 1;
  const auto visit = [&](int x, int y) {
    const size_t at = size_t(y) * kWidth + size_t(x);
    if (w.fullyKept(at)) return;
    const Axis &across = columns[size_t(x)], &down = lines[size_t(y)];
    const Metric& m = metric[size_t(y / 2) * (kWidth / 2) + size_t(x / 2)];
    // a as SearchPixels has it, with the metric taken as the pixel's own
    // across its footprint too: as good on our photos, and cheap to keep.
    const Linear a = m.times(about[at]);
    const double own = across.shared[kOwn] * down.shared[kOwn];
    // The best change: a colour of its own, or its colour traded with the
    // pixel right of it or below it, which moves no light between them and so
    // reaches what one pixel's change cannot.
    int colour = -1;
    size_t trade = 0;
    double bestCost = 0;
    Linear bestD;  // the pixel's change
    // A colour c's price less the shown colour s's, 2 (c - s).a +
    // own (c - s)' M (c - s), is f(c) - f(s) with f(c) = c.(2 a - 2 own M s) +
    // own c' M c, whose products of c's channels are worked out once.
    const Linear linear = Sub(Scale(a, 2), Scale(m.times(w.shown[at]), 2 * own));
    const std::array<double, 6> quadratic = {own * m.xx, own * m.yy, own * m.zz, own * m.xy, own * m.xz, own * m.yz};
    const auto price = [&](size_t k) {
      double q = 0;
      for (size_t i = 0; i < 6; ++i) q += squares[k][i] * quadratic[i];
      return Dot(colours[k], linear) + q;
    };
    const double now = price(w.option[at]);
    for (size_t k = 0; k < colours.size(); ++k) {
      if (int(k) == w.option[at]) continue;
      const double cost = price(k) - now;
      if (cost < bestCost) {
        bestCost = cost;
        colour = int(k);
        bestD = Sub(colours[k], w.shown[at]);
      }
    }
    // Trades stay inside the block, so the blocks a turn visits at once
    // change the kept blurred residual in places apart.
    const std::array<size_t, 3> partner = {at, at + 1, at + kWidth};
    const std::array<bool, 3> there = {false, (x + 1) % kVisitBlock != 0, (y + 1) % kVisitBlock != 0};
    const std::array<double, 3> theirs = {0, columns[size_t(x + 1) % kWidth].shared[kOwn] * down.shared[kOwn],
                                          across.shared[kOwn] * lines[size_t(y + 1) % kHeight].shared[kOwn]};
    const std::array<double, 3> shared = {0, across.shared[kNext] * down.shared[kOwn],
                                          across.shared[kOwn] * down.shared[kNext]};
    for (size_t i = 1; i < 3; ++i) {
      if (!there[i] || w.fullyKept(partner[i]) || w.option[partner[i]] == w.option[at]) continue;
      const Linear d = Sub(w.shown[partner[i]], w.shown[at]);
      const double cost = 2 * Dot(d, m.times(Sub(about[at], about[partner[i]]))) +
                          (own + theirs[i] - 2 * shared[i]) * Dot(d, m.times(d));
      if (cost < bestCost) {
        bestCost = cost;
        trade = i;
        bestD = d;
      }
    }
    if (colour < 0 && trade == 0) return;
    change(x, y, bestD);
    if (trade == 0) {
      w.option[at] = uint8_t(colour);
      w.shown[at] = colours[size_t(colour)];
      return;
    }
    change(x + (trade == 1 ? 1 : 0), y + (trade == 2 ? 1 : 0), Scale(bestD, -1));
    std::swap(w.option[at], w.option[partner[trade]]);
    std::swap(w.shown[at], w.shown[partner[trade]]);
  };
  for (int sweep = 0; sweep < sweeps; ++sweep) VisitInBlocks(pool, visit);
}

}  // namespace tavlin::fine
