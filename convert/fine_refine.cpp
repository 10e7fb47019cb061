#include "convert/fine_refine.h"

#include "convert/fine_eye.h"

namespace tavlin::fine {

namespace {

// How much the close view counts beside the far one when a pixel is refined:
// the far view alone trades detail for smoothness.
constexpr double kCloseShare = 0.5;

// How much closer the screen looks at one distance with (x, y) changed by `change`.
double Gain(const Seen& seen, int x, int y, const Linear& change) {
  const Reach r = ReachOf(seen, x, y);
  double gain = 0;
  for (int qy = r.y0; qy <= r.y1; ++qy)
    for (int qx = r.x0; qx <= r.x1; ++qx) {
      const size_t q = size_t(qy) * kWidth + size_t(qx);
      const Lab lab = FastOklab(Add(seen.shown[q], Scale(change, seen.weight(x, y, qx, qy))));
      gain += seen.distance[q] - Distance(lab, seen.picture[q]);
    }
  return gain;
}

void Apply(Seen& seen, int x, int y, const Linear& change) {
  const Reach r = ReachOf(seen, x, y);
  for (int qy = r.y0; qy <= r.y1; ++qy)
    for (int qx = r.x0; qx <= r.x1; ++qx) {
      const size_t q = size_t(qy) * kWidth + size_t(qx);
      seen.shown[q] = Add(seen.shown[q], Scale(change, seen.weight(x, y, qx, qy)));
      seen.distance[q] = Distance(FastOklab(seen.shown[q]), seen.picture[q]);
    }
}

void RefinePixel(const Settings& s, Work& w, Seen& far, Seen& close, int x, int y) {
  const Geometry& g = s.geometry;
  const size_t at = size_t(y) * kWidth + size_t(x);
  if (w.fullyKept(at)) return;
  const Candidate& c = w.cells[size_t((y / g.cellHeight) * kByteColumns + x / kCellWidth)];
  const int options = OptionCount(g);
  const int now = w.option[at];
  const double ownNow = OwnCost(s, s.entries[size_t(EntryOf(g, c, now))], x, y);
  int best = now;
  double bestGain = 0;
  for (int k = 0; k < options; ++k) {
    // An option that shows what the pixel shows now (ink and paper alike) gains nothing.
    if (EntryOf(g, c, k) == EntryOf(g, c, now) || !Allowed(k, w.fixedMask[at], w.fixedBits[at])) continue;
    const Entry& e = s.entries[size_t(EntryOf(g, c, k))];
    const Linear change = Sub(e.light, w.shown[at]);
    const double gain =
        ownNow - OwnCost(s, e, x, y) + Gain(far, x, y, change) + kCloseShare * Gain(close, x, y, change);
    if (gain > bestGain) {
      bestGain = gain;
      best = k;
    }
  }
  if (best == now) return;
  const Linear light = s.entries[size_t(EntryOf(g, c, best))].light;
  const Linear change = Sub(light, w.shown[at]);
  Apply(far, x, y, change);
  Apply(close, x, y, change);
  w.shown[at] = light;
  w.option[at] = uint8_t(best);
}

}  // namespace

void Refine(const Settings& s, Work& w, WorkerPool& pool) {
  Seen far = SeenOf(kEye, w, pool), close = SeenOf(kEyeClose, w, pool);
  VisitInBlocks(pool, [&](int x, int y) { RefinePixel(s, w, far, close, x, y); });
}

}  // namespace tavlin::fine
