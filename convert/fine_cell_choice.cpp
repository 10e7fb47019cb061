#include "convert/fine_cell_choice.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>

#include "convert/fine_ciede.h"
#include "convert/fine_eye.h"

namespace tavlin::fine {

namespace {

// Candidates dithered and priced in full in each cell, of those priced quickly.
// The quick price of GigaScreen's four blends over 8x8 cells misleads most
// often; more than 16 gained little on our photos, and Double MultiColor's
// 8x1 cells gain little beyond 8.
constexpr int kShortlist = 8;
constexpr int kLongShortlist = 16;
// Normal Screen's cells try the quick price's 3 cheapest and the 2 pairs whose
// mix comes nearest the cell's mean colour by CIEDE2000: where no pair mixes
// to the picture's colour (a beige, a brown), the quick price's distances in
// light pass over the pairs the score likes best (on our photos 2 and 1.3
// points closer at sigma 1 than by the 8 cheapest; beyond 3 of them, nothing).
constexpr int kNormalShortlist = 3;
constexpr int kMixList = 2;
// Normal Screen's price counts the close view (sigma 0.5) at this share of the
// far one: the mixes alone won sigma 1 and lost up close.
constexpr double kCloseShare = 0.15;
// How much of a two-colour dither's variance the quick price counts: the eye
// blurs most of it away.
constexpr double kNoiseShare = 0.15;

constexpr size_t kMaxCellPixels = 64;
constexpr int kWindowWidth = kCellWidth + 2 * kReach;
constexpr int kMaxWindowHeight = 8 + 2 * kReach;

// A cell and the pixels around it that its blur reaches, as light.
struct Window {
  std::array<Linear, size_t(kWindowWidth) * kMaxWindowHeight> light{};
};

// A colour in the space cells are priced in.
Lab PricedColour(const Settings& s, const Linear& c) { return s.ciedePrice ? FastCieLab(c) : FastOklab(c); }

// The window blurred as the eye sees it at the taps' distance, at the cell's
// pixels, in the price's space; the kernel is renormalised where it meets the
// screen's edge.
std::array<Lab, kMaxCellPixels> BlurCell(const Settings& s, const Window& win, int x0, int y0, int cellHeight,
                                         const Taps& taps = kEye) {
  std::array<Linear, size_t(kCellWidth) * kMaxWindowHeight> across{};
  const int reach = ReachOfTaps(taps);
  for (int wy = kReach - reach; wy < cellHeight + kReach + reach; ++wy) {
    if (y0 - kReach + wy < 0 || y0 - kReach + wy >= kHeight) continue;
    for (int cx = 0; cx < kCellWidth; ++cx) {
      Linear sum;
      double total = 0;
      for (int i = -kReach; i <= kReach; ++i) {
        if (x0 + cx + i < 0 || x0 + cx + i >= kWidth || taps[size_t(i + kReach)] == 0) continue;
        sum = Add(sum, Scale(win.light[size_t(wy * kWindowWidth + cx + kReach + i)], taps[size_t(i + kReach)]));
        total += taps[size_t(i + kReach)];
      }
      across[size_t(wy * kCellWidth + cx)] = Scale(sum, 1 / total);
    }
  }
  std::array<Lab, kMaxCellPixels> seen{};
  for (int cy = 0; cy < cellHeight; ++cy)
    for (int cx = 0; cx < kCellWidth; ++cx) {
      Linear sum;
      double total = 0;
      for (int i = -kReach; i <= kReach; ++i) {
        if (y0 + cy + i < 0 || y0 + cy + i >= kHeight || taps[size_t(i + kReach)] == 0) continue;
        sum = Add(sum, Scale(across[size_t((cy + kReach + i) * kCellWidth + cx)], taps[size_t(i + kReach)]));
        total += taps[size_t(i + kReach)];
      }
      seen[size_t(cy * kCellWidth + cx)] = PricedColour(s, Scale(sum, 1 / total));
    }
  return seen;
}

// The window with the picture everywhere but above the cell row, where the
// screen is already decided, and the kept cells of the row, known from the start.
Window ContextOf(const Work& w, int x0, int y0, int cellHeight) {
  Window win;
  for (int wy = 0; wy < cellHeight + 2 * kReach; ++wy)
    for (int wx = 0; wx < kWindowWidth; ++wx) {
      const int x = x0 - kReach + wx, y = y0 - kReach + wy;
      if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) continue;
      const size_t at = size_t(y) * kWidth + size_t(x);
      const bool decided = y < y0 || (y < y0 + cellHeight && w.fullyKept(at));
      win.light[size_t(wy * kWindowWidth + wx)] = decided ? w.shown[at] : w.target[at];
    }
  return win;
}

// One cell's inputs, fixed while its candidates are tried.
struct CellTarget {
  int x0, y0;
  std::array<Linear, kMaxCellPixels> want{};      // the picture plus the error the cell has received
  std::array<Lab, kMaxCellPixels> seen{};    // the picture as the eye sees it, in the price's space
  // Priced by CIEDE2000: the picture seen at both distances, ready for CiedeDistance.
  std::array<CiedeReference, kMaxCellPixels> far{}, close{};
  Window context;
  uint8_t mask = 0;  // the option bits a kept frame fixes, and per pixel their values
  std::array<uint8_t, kMaxCellPixels> bits{};
};

CellTarget TargetOf(const Settings& s, const Work& w, int column, int row) {
  const Geometry& g = s.geometry;
  CellTarget t;
  t.x0 = column * kCellWidth;
  t.y0 = row * g.cellHeight;
  Window picture;
  for (int wy = 0; wy < g.cellHeight + 2 * kReach; ++wy)
    for (int wx = 0; wx < kWindowWidth; ++wx) {
      const int x = t.x0 - kReach + wx, y = t.y0 - kReach + wy;
      if (x >= 0 && x < kWidth && y >= 0 && y < kHeight)
        picture.light[size_t(wy * kWindowWidth + wx)] = w.target[size_t(y) * kWidth + size_t(x)];
    }
  t.seen = BlurCell(s, picture, t.x0, t.y0, g.cellHeight);
  if (s.ciedePrice) {
    const std::array<Lab, kMaxCellPixels> close = BlurCell(s, picture, t.x0, t.y0, g.cellHeight, kEyeClose);
    for (int i = 0; i < g.cellPixels(); ++i) {
      t.far[size_t(i)] = CiedeReferenceOf(t.seen[size_t(i)]);
      t.close[size_t(i)] = CiedeReferenceOf(close[size_t(i)]);
    }
  }
  for (int y = 0; y < g.cellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) {
      const size_t at = size_t(t.y0 + y) * kWidth + size_t(t.x0 + x);
      t.want[size_t(y * kCellWidth + x)] = Add(w.target[at], w.error[at]);
      t.mask = w.fixedMask[at];
      t.bits[size_t(y * kCellWidth + x)] = w.fixedBits[at];
    }
  t.context = ContextOf(w, t.x0, t.y0, g.cellHeight);
  return t;
}

// Dithers the cell with the candidate's colours, the error kept inside the
// cell, and prices the result as the eye sees it with its neighbours: the
// colour difference, the flicker and the checkerboard's wish.
double Price(const Settings& s, const CellTarget& t, const Candidate& c) {
  const Geometry& g = s.geometry;
  const int n = g.cellPixels();
  std::array<Linear, kMaxCellPixels> carried{};
  Window win = t.context;
  const bool ordered = s.kernel.empty();
  const Linear spread = ordered ? Spread(s, c) : Linear{};
  double cost = 0;
  for (int y = 0; y < g.cellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) {
      const size_t i = size_t(y * kCellWidth + x);
      const Linear v = Clamped(ordered ? Add(t.want[i], OrderedPush(s, spread, t.x0 + x, t.y0 + y))
                                       : Add(t.want[i], carried[i]));
      const int k = PickOption(s, c, v, t.x0 + x, t.y0 + y, t.mask, t.bits[i]);
      const Entry& e = s.entries[size_t(EntryOf(g, c, k))];
      win.light[size_t((y + kReach) * kWindowWidth + x + kReach)] = e.light;
      cost += s.flickerWeight * e.flicker - s.phaseWeight * PhaseSign(t.x0 + x, t.y0 + y) * e.phase;
      if (ordered) continue;
      SpreadError(s.kernel, x, y, Scale(Sub(v, e.light), s.strength), [&](int xx, int yy) {
        return xx >= 0 && xx < kCellWidth && yy < g.cellHeight ? &carried[size_t(yy * kCellWidth + xx)] : nullptr;
      });
    }
  const std::array<Lab, kMaxCellPixels> seen = BlurCell(s, win, t.x0, t.y0, g.cellHeight);
  if (!s.ciedePrice) {
    for (int i = 0; i < n; ++i) cost += Distance(seen[size_t(i)], t.seen[size_t(i)]);
    return cost;
  }
  const std::array<Lab, kMaxCellPixels> close = BlurCell(s, win, t.x0, t.y0, g.cellHeight, kEyeClose);
  for (int i = 0; i < n; ++i)
    cost += CiedeDistance(t.far[size_t(i)], seen[size_t(i)]) +
            kCloseShare * CiedeDistance(t.close[size_t(i)], close[size_t(i)]);
  return cost;
}

// The points a cell is priced at quickly: 2x2 means of an 8x8 cell, the pixels
// of an 8x1 one; in light and in Oklab, with a weight for errors in light that
// grows towards black as the eye's sensitivity does (about Y^(-2/3) in lightness).
constexpr int kMaxPoints = 16;

struct Points {
  int count = 0;
  std::array<Linear, kMaxPoints> light{};
  std::array<Lab, kMaxPoints> lab{};
  std::array<double, kMaxPoints> weight{};
};

void AddPoint(Points& p, const Linear& light) {
  const size_t i = size_t(p.count++);
  p.light[i] = light;
  p.lab[i] = FastOklab(light);
  const double y = 0.2126 * light.r + 0.7152 * light.g + 0.0722 * light.b + 0.02;
  const double c = Cbrt()(y);
  p.weight[i] = 1 / (c * c * c * c);
}

Points PointsOf(const Geometry& g, const CellTarget& t) {
  Points p;
  if (g.cellHeight == 1) {
    for (int i = 0; i < kCellWidth; ++i) AddPoint(p, t.want[size_t(i)]);
    return p;
  }
  for (int by = 0; by < 4; ++by)
    for (int bx = 0; bx < 4; ++bx) {
      Linear sum;
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) sum = Add(sum, t.want[size_t((2 * by + y) * kCellWidth + 2 * bx + x)]);
      AddPoint(p, Scale(sum, 0.25));
    }
  return p;
}

// What a dither between two colours can show at a point: the weighted squared
// distance in light to the nearest mix of them, and a share of the dither's
// own noise (the variance of the mix, t (1 - t) |c1 - c0|^2).
// The share t of c0 + t (c1 - c0) nearest a point `from` c0 away, span = c1 - c0, length = |span|^2.
double NearestMixShare(const Linear& from, const Linear& span, double length) {
  return length > 0 ? std::clamp(Dot(from, span) / length, 0.0, 1.0) : 0;
}

double SegmentPrice(const Points& p, const Linear& c0, const Linear& c1) {
  const Linear span = Sub(c1, c0);
  const double length = Dot(span, span);
  double cost = 0;
  for (int q = 0; q < p.count; ++q) {
    const Linear from = Sub(p.light[size_t(q)], c0);
    const double t = NearestMixShare(from, span, length);
    const Linear off = Sub(from, Scale(span, t));
    cost += p.weight[size_t(q)] * (Dot(off, off) + kNoiseShare * t * (1 - t) * length);
  }
  return cost;
}

struct Ranked {
  double cost;
  Candidate candidate;
};

// Keeps the `size` cheapest (at most kLongShortlist), the earlier first among equals.
class Shortlist {
 public:
  explicit Shortlist(int size) : capacity_(size) {}
  void offer(double cost, const Candidate& c) {
    if (size_ == capacity_ && !(cost < items_[size_t(size_ - 1)].cost)) return;
    int at = std::min(size_, capacity_ - 1);
    while (at > 0 && cost < items_[size_t(at - 1)].cost) {
      items_[size_t(at)] = items_[size_t(at - 1)];
      --at;
    }
    items_[size_t(at)] = {cost, c};
    size_ = std::min(size_ + 1, capacity_);
  }
  std::span<const Ranked> items() const { return {items_.data(), size_t(size_)}; }

 private:
  std::array<Ranked, kLongShortlist> items_{};
  int capacity_;
  int size_ = 0;
};

// Every candidate priced by the nearest option at each point (plus flicker):
// for two frames, the second frame's best pair for each first-frame pair
// follows from per-point minima over the first pair's two colours.
Shortlist QuickPrices(const Settings& s, const Points& p) {
  const Geometry& g = s.geometry;
  const std::vector<std::array<uint8_t, 2>>& pairs = FramePairs();
  const int entries = int(s.entries.size());
  std::array<std::array<double, 256>, kMaxPoints> d;
  for (int q = 0; q < p.count && g.frames == 2; ++q)
    for (int e = 0; e < entries; ++e)
      d[size_t(q)][size_t(e)] =
          SquaredDistance(p.lab[size_t(q)], s.entries[size_t(e)].lab) + s.flickerWeight * s.entries[size_t(e)].flicker;
  Shortlist list(g.frames == 2 && g.cellHeight == 8 ? kLongShortlist : s.ciedePrice ? kNormalShortlist : kShortlist);
  if (g.frames == 1) {
    for (const auto& pair : pairs) {
      const double cost = SegmentPrice(p, s.entries[pair[0]].light, s.entries[pair[1]].light);
      Candidate c;
      c.ink[0] = pair[0];
      c.paper[0] = pair[1];
      list.offer(cost, c);
    }
    return list;
  }
  std::array<std::array<double, 8>, kMaxPoints> nearest;
  for (size_t first = 0; first < pairs.size(); ++first) {
    const auto& a = pairs[first];
    for (int bright = 0; bright < 2; ++bright) {
      for (int q = 0; q < p.count; ++q)
        for (int y = 0; y < 8; ++y) {
          const int second = y + 8 * bright;
          nearest[size_t(q)][size_t(y)] =
              std::min(d[size_t(q)][size_t(a[0] * 16 + second)], d[size_t(q)][size_t(a[1] * 16 + second)]);
        }
      // Pairs of pairs in either order cost the same: the first frame's pair is never the later one.
      for (size_t second = size_t(36 * bright); second < size_t(36 * bright + 36); ++second) {
        if (second < first) continue;
        const auto& b = pairs[second];
        double cost = 0;
        for (int q = 0; q < p.count; ++q)
          cost += std::min(nearest[size_t(q)][size_t(b[0] & 7)], nearest[size_t(q)][size_t(b[1] & 7)]);
        Candidate c;
        c.ink = {a[0], b[0]};
        c.paper = {a[1], b[1]};
        list.offer(cost, c);
      }
    }
  }
  return list;
}

// The cell's mean colour in light.
Linear MeanOf(const Points& p) {
  Linear sum;
  for (int q = 0; q < p.count; ++q) sum = Add(sum, p.light[size_t(q)]);
  return Scale(sum, 1.0 / p.count);
}

// Candidates a two-frame 8x8 cell's quick price passes over: its price
// takes each point's nearest blend, so a cell whose colour lies between two
// of a candidate's blends, as a dither between them shows it, looks dear.
// This price is the distance of the cell's mean colour to the nearest mix of
// two blends that differ in one frame, as SegmentPrice has it. (Mixes that
// change both frames at once added nothing on our photos but flicker.)
constexpr int kHullList = 8;

Shortlist HullPrices(const Settings& s, const Points& p) {
  const std::vector<std::array<uint8_t, 2>>& pairs = FramePairs();
  Points mean;
  AddPoint(mean, MeanOf(p));
  const auto mix = [&](int x, int y) { return SegmentPrice(mean, s.entries[size_t(x)].light, s.entries[size_t(y)].light); };
  // The first frame's colour kept and the second's pair mixed, and the other way about.
  std::array<std::array<double, kFramePairCount>, 16> firstKept;
  std::array<std::array<double, 16>, kFramePairCount> secondKept;
  for (size_t i = 0; i < pairs.size(); ++i)
    for (int c = 0; c < 16; ++c) {
      firstKept[size_t(c)][i] = mix(c * 16 + pairs[i][0], c * 16 + pairs[i][1]);
      secondKept[i][size_t(c)] = mix(pairs[i][0] * 16 + c, pairs[i][1] * 16 + c);
    }
  Shortlist list(kHullList);
  // Pairs of pairs in either order cost the same: the first frame's pair is never the later one.
  for (size_t first = 0; first < pairs.size(); ++first)
    for (size_t second = first; second < pairs.size(); ++second) {
      const auto& a = pairs[first];
      const auto& b = pairs[second];
      const double cost = std::min(std::min(firstKept[a[0]][second], firstKept[a[1]][second]),
                                   std::min(secondKept[first][b[0]], secondKept[first][b[1]]));
      Candidate c;
      c.ink = {a[0], b[0]};
      c.paper = {a[1], b[1]};
      list.offer(cost, c);
    }
  return list;
}

// The one-frame pairs whose mix nearest the cell's mean colour in light (as
// SegmentPrice finds it) is nearest it by CIEDE2000.
Shortlist MixPrices(const Settings& s, const Points& p) {
  const Linear mean = MeanOf(p);
  const CiedeReference wanted = CiedeReferenceOf(FastCieLab(mean));
  Shortlist list(kMixList);
  for (const auto& pair : FramePairs()) {
    const Linear from = s.entries[pair[0]].light, span = Sub(s.entries[pair[1]].light, from);
    const double t = NearestMixShare(Sub(mean, from), span, Dot(span, span));
    Candidate c;
    c.ink[0] = pair[0];
    c.paper[0] = pair[1];
    list.offer(CiedeDistance(wanted, FastCieLab(Add(from, Scale(span, t)))), c);
  }
  return list;
}

bool Same(const Candidate& x, const Candidate& y) { return x.ink == y.ink && x.paper == y.paper; }

// The candidates a cell tries in full: the quick price's shortlist, and for a
// two-frame 8x8 cell the hull's, for Normal Screen's the mixes'.
struct Tried {
  std::array<Candidate, kLongShortlist + kHullList> candidates{};
  int count = 0;
  std::span<const Candidate> items() const { return {candidates.data(), size_t(count)}; }
  void add(const Candidate& c) {
    for (const Candidate& t : items())
      if (Same(t, c)) return;
    if (count < int(candidates.size())) candidates[size_t(count++)] = c;
  }
};

Tried TriedFor(const Settings& s, const Points& p) {
  Tried tried;
  const Shortlist quick = QuickPrices(s, p);
  for (const Ranked& r : quick.items()) tried.add(r.candidate);
  if (s.geometry.frames == 2 && s.geometry.cellHeight == 8) {
    const Shortlist hull = HullPrices(s, p);
    for (const Ranked& r : hull.items()) tried.add(r.candidate);
  }
  if (s.ciedePrice) {
    const Shortlist mixes = MixPrices(s, p);
    for (const Ranked& r : mixes.items()) tried.add(r.candidate);
  }
  return tried;
}

Candidate Swapped(const Candidate& c) {
  Candidate s;
  s.ink = {c.ink[1], c.ink[0]};
  s.paper = {c.paper[1], c.paper[0]};
  return s;
}

// A two-frame cell with one frame kept: the other frame's every pair, priced in full.
Candidate ChooseBesideKept(const Settings& s, const CellTarget& t, const Candidate& kept) {
  const size_t free = t.mask == FrameBit(s.geometry, 0) ? 1 : 0;
  Candidate best = kept;
  double bestCost = std::numeric_limits<double>::infinity();
  for (const auto& pair : FramePairs()) {
    Candidate c = kept;
    c.ink[free] = pair[0];
    c.paper[free] = pair[1];
    const double cost = Price(s, t, c);
    if (cost < bestCost) {
      bestCost = cost;
      best = c;
    }
  }
  return best;
}

}  // namespace

Candidate ChooseCell(const Settings& s, const Work& w, int column, int row) {
  const Candidate& now = w.cells[size_t(row * kByteColumns + column)];
  const size_t corner = size_t(row * s.geometry.cellHeight) * kWidth + size_t(column * kCellWidth);
  if (w.fullyKept(corner)) return now;
  const CellTarget t = TargetOf(s, w, column, row);
  if (t.mask) return ChooseBesideKept(s, t, now);
  const Tried tried = TriedFor(s, PointsOf(s.geometry, t));
  Candidate best = tried.items()[0];
  double bestCost = std::numeric_limits<double>::infinity();
  for (const Candidate& candidate : tried.items()) {
    const int orders = s.geometry.frames == 2 ? 2 : 1;
    for (int o = 0; o < orders; ++o) {
      const Candidate c = o ? Swapped(candidate) : candidate;
      const double cost = Price(s, t, c);
      if (cost < bestCost) {
        bestCost = cost;
        best = c;
      }
    }
  }
  return best;
}

}  // namespace tavlin::fine
