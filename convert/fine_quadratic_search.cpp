#include "convert/fine_quadratic_search.h"

#include <array>
#include <vector>

#include "convert/fine_eye.h"

namespace tavlin::fine {

namespace {

constexpr double kSecant = 0.05;
// Normal Screen's two sweeps, at sigma 1 only, score as Refine's one pass at
// both distances did at sigma 1 (2 points less at sigma 0.5), in two thirds of
// its time. (3-Color searched so came 2 points closer at sigma 1, but took
// 12 ms on one thread where its budget for Live is 5 on four.)
constexpr int kNormalSweeps = 2;

struct Metric {
  double xx, xy, xz, yy, yz, zz;  // symmetric 3x3
  Linear times(const Linear& v) const {
    return {xx * v.r + xy * v.g + xz * v.b, xy * v.r + yy * v.g + yz * v.b, xz * v.r + yz * v.g + zz * v.b};
  }
};

// Oklab's change per unit of each channel at p: its matrices about the cube
// root's secant over kSecant at each cone response (towards the middle, so the
// secant stays inside the table's range).
Metric MetricAt(const Linear& p) {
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
  const auto dot = [](const Lab& x, const Lab& y) { return kLightnessShare * x.l * y.l + x.a * y.a + x.b * y.b; };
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
  double share;  // of the price
  std::vector<Metric> metric;
  std::vector<Linear> residual, pull;  // r and M r
};

QuadraticView ViewOf(const Taps& taps, double share, const Work& w, WorkerPool& pool) {
  QuadraticView v{SeenFrame(taps), share, {}, {}, {}};
  std::vector<Linear> across;
  v.residual = Blurred(v.seen, w.shown, pool, across);  // the blurred screen, then less the picture
  const std::vector<Linear> picture = Blurred(v.seen, w.target, pool, across);
  const size_t n = picture.size();
  v.metric.resize(n);
  v.pull.resize(n);
  pool.forEach(kHeight, [&](int, int y) {
    for (size_t q = size_t(y) * kWidth; q < size_t(y + 1) * kWidth; ++q) {
      v.metric[q] = MetricAt(picture[q]);
      v.residual[q] = Sub(v.residual[q], picture[q]);
      v.pull[q] = v.metric[q].times(v.residual[q]);
    }
  });
  return v;
}

// Each pixel in turn, in blocks as Refine goes, takes the option that lowers
// the quadratic price of the screen over the views, with its own cost (flicker
// and the checkerboard's wish) scaled by `ownScale`.
void SearchPixels(const Settings& s, Work& w, WorkerPool& pool, std::vector<QuadraticView>& views, int sweeps,
                  double ownScale) {
  const Geometry& g = s.geometry;
  const auto visit = [&](int x, int y) {
    const size_t at = size_t(y) * kWidth + size_t(x);
    if (w.fullyKept(at)) return;
    const Candidate& c = w.cells[size_t((y / g.cellHeight) * kByteColumns + x / kCellWidth)];
    std::array<Footprint, 2> f;
    std::array<Linear, 2> a;
    std::array<Metric, 2> b{};
    for (size_t v = 0; v < views.size(); ++v) {
      QuadraticView& view = views[v];
      f[v] = FootprintOf(view.seen, x, y);
      ForFootprint(f[v], [&](size_t q, double weight) { a[v] = Add(a[v], Scale(view.pull[q], weight)); });
      // B with the metric taken as the pixel's own across its footprint: the
      // blurred picture's metric changes little over two pixels.
      double across = 0, down = 0;
      for (const double t : f[v].across) across += t * t;
      for (const double t : f[v].down) down += t * t;
      const double ww = across * down;
      const Metric& m = view.metric[at];
      b[v] = {ww * m.xx, ww * m.xy, ww * m.xz, ww * m.yy, ww * m.yz, ww * m.zz};
    }
    const int now = w.option[at];
    const double ownNow = ownScale * OwnCost(s, s.entries[size_t(EntryOf(g, c, now))], x, y);
    int best = now;
    double bestCost = 0;
    for (int k = 0; k < OptionCount(g); ++k) {
      if (EntryOf(g, c, k) == EntryOf(g, c, now) || !Allowed(k, w.fixedMask[at], w.fixedBits[at])) continue;
      const Entry& e = s.entries[size_t(EntryOf(g, c, k))];
      const Linear d = Sub(e.light, w.shown[at]);
      double cost = ownScale * OwnCost(s, e, x, y) - ownNow;
      for (size_t v = 0; v < views.size(); ++v)
        cost += views[v].share * (2 * Dot(d, a[v]) + Dot(d, b[v].times(d)));
      if (cost < bestCost) {
        bestCost = cost;
        best = k;
      }
    }
    if (best == now) return;
    const Linear light = s.entries[size_t(EntryOf(g, c, best))].light;
    const Linear d = Sub(light, w.shown[at]);
    for (size_t v = 0; v < views.size(); ++v) {
      QuadraticView& view = views[v];
      ForFootprint(f[v], [&](size_t q, double weight) {
        view.residual[q] = Add(view.residual[q], Scale(d, weight));
        view.pull[q] = view.metric[q].times(view.residual[q]);
      });
    }
    w.option[at] = uint8_t(best);
    w.shown[at] = light;
  };
  for (int sweep = 0; sweep < sweeps; ++sweep) VisitInBlocks(pool, visit);
}

}  // namespace

void SearchQuadratic(const Settings& s, Work& w, WorkerPool& pool) {
  std::vector<QuadraticView> views;
  views.push_back(ViewOf(kEye, 1, w, pool));
  SearchPixels(s, w, pool, views, kNormalSweeps, 0);
}

}  // namespace tavlin::fine
