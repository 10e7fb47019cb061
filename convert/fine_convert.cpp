#include "convert/fine_convert.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "convert/colour_science.h"
#include "convert/fine_dither.h"
#include "convert/screen_encode.h"
#include "convert/convert_options.h"
#include "convert/worker_pool.h"
#include "base/error.h"
#include "screen/frame.h"
#include "screen/kept_cells.h"
#include "screen/layout.h"
#include "screen/screen_decode.h"

namespace tavlin {

namespace {

constexpr int kWidth = kScreenWidth, kHeight = kScreenHeight;
constexpr int kCellWidth = 8;
// Candidates dithered and priced in full in each cell, of those priced quickly.
// The quick price of GigaScreen's four blends over 8x8 cells misleads most
// often; more than 16 gained little on our photos, and Double MultiColor's
// 8x1 cells gain little beyond 8.
constexpr int kShortlist = 8;
constexpr int kLongShortlist = 16;
// What a pixel costs per unit of --flicker when its two frames differ by the
// whole Oklab lightness range (the cost goes with the difference squared),
// beside squared distances in light when it is chosen and beside Oklab
// distances when its cell is priced.
constexpr double kFlickerScale = 0.0008;
// What a blend costs per unit of its flicker when its brighter frame is not in
// the frame the pixel's place in the checkerboard asks for: it decides which
// frame gets which attribute of a cell.
constexpr double kPhaseScale = 0.002;
// How much of a two-colour dither's variance the quick price counts: the eye
// blurs most of it away.
constexpr double kNoiseShare = 0.15;
// Normal Screen's pixels spread half their error into the cells beside them:
// a cell whose two colours cannot show the picture's otherwise hands its
// neighbours an error they answer with the opposite hue, and the screen comes
// out in cells alternating between the two (on our photos 1 and 2 points
// closer at sigma 1 so; the two-frame modes, whose blends reach further, lost).
constexpr double kNormalCrossShare = 0.5;

// cbrt(x) as (sqrt x)^(2/3) from a table: the cube root's steepness near 0 is
// tamed by the square root, so linear steps between entries stay within 1e-5.
class FastCubeRoot {
 public:
  FastCubeRoot() {
    for (int i = 0; i <= kSteps; ++i) {
      const double u = double(i) / kSteps;
      table_[size_t(i)] = CubeRoot(u * u);
    }
  }
  double operator()(double x) const {
    const double u = std::sqrt(std::clamp(x, 0.0, 1.0)) * kSteps;
    const int i = std::min(int(u), kSteps - 1);
    const double f = u - i;
    return table_[size_t(i)] + (table_[size_t(i) + 1] - table_[size_t(i)]) * f;
  }

 private:
  static constexpr int kSteps = 2048;
  std::array<double, kSteps + 1> table_;
};

const FastCubeRoot& Cbrt() {
  static const FastCubeRoot cbrt;
  return cbrt;
}

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// ToOklab (convert/colour_science.h) through the table.
Lab FastOklab(const Linear& c) {
  const FastCubeRoot& cbrt = Cbrt();
  return OklabWith(c, [&cbrt](double x) { return cbrt(x); });
}

Linear Add(const Linear& x, const Linear& y) { return {x.r + y.r, x.g + y.g, x.b + y.b}; }
Linear Sub(const Linear& x, const Linear& y) { return {x.r - y.r, x.g - y.g, x.b - y.b}; }
Linear Scale(const Linear& x, double k) { return {x.r * k, x.g * k, x.b * k}; }
Linear Clamped(const Linear& x) { return {Clamp01(x.r), Clamp01(x.g), Clamp01(x.b)}; }
double Dot(const Linear& x, const Linear& y) { return x.r * y.r + x.g * y.g + x.b * y.b; }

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

Geometry GeometryOf(ScreenMode mode) {
  switch (mode) {
    case ScreenMode::Normal:
      return {1, 8};
    case ScreenMode::MultiColor:
      return {1, 1};
    case ScreenMode::GigaScreen:
      return {2, 8};
    case ScreenMode::DoubleMultiColor:
      return {2, 1};
    case ScreenMode::ThreeColor:  // dithered pixel by pixel, not in cells
    case ScreenMode::UlaPlus:     // the others have converters of their own only (ConvertFine)
    case ScreenMode::Layer2:
    case ScreenMode::TimexHires:
    case ScreenMode::MultiColor4:
    case ScreenMode::MultiColor2:
      break;
  }
  return {1, 8};
}

// A cell's colours: per frame an ink and a paper of the same brightness.
struct Candidate {
  std::array<uint8_t, 2> ink{}, paper{};
};

// The ink/paper pairs of one frame, paper never below ink: the swapped pair is
// the same choice with the bits inverted; 36 of each brightness.
constexpr size_t kFramePairCount = 72;
const std::vector<std::array<uint8_t, 2>>& FramePairs() {
  static const std::vector<std::array<uint8_t, 2>> pairs = [] {
    std::vector<std::array<uint8_t, 2>> p;
    for (int bright = 0; bright < 2; ++bright)
      for (int ink = 0; ink < 8; ++ink)
        for (int paper = ink; paper < 8; ++paper) p.push_back({uint8_t(ink + 8 * bright), uint8_t(paper + 8 * bright)});
    return p;
  }();
  return pairs;
}

// The options a pixel has: ink or paper in each frame.
int OptionCount(const Geometry& g) { return g.frames == 1 ? 2 : 4; }

// Option k of a cell: bit 1 set shows the first frame's ink, bit 0 the second's.
int EntryOf(const Geometry& g, const Candidate& c, int k) {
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
};

std::vector<Entry> Entries(const Geometry& g, const FineOptions& fine) {
  std::array<Linear, 16> light;
  std::array<Lab, 16> lab;
  for (int i = 0; i < 16; ++i) {
    light[size_t(i)] = ToLinear(fine.palette.colours[size_t(i)]);
    lab[size_t(i)] = FastOklab(light[size_t(i)]);
  }
  std::vector<Entry> entries;
  if (g.frames == 1) {
    for (int i = 0; i < 16; ++i) entries.push_back({light[size_t(i)], lab[size_t(i)], 0, 0});
    return entries;
  }
  for (int a = 0; a < 16; ++a)
    for (int b = 0; b < 16; ++b) {
      Linear mix;
      if (fine.blend == BlendModel::Light) {
        mix = Scale(Add(light[size_t(a)], light[size_t(b)]), 0.5);
      } else {
        const ColorRef x = fine.palette.colours[size_t(a)], y = fine.palette.colours[size_t(b)];
        const auto half = [](uint8_t p, uint8_t q) { return uint8_t((p + q + 1) / 2); };
        mix = ToLinear(ColorRef::fromRgb(half(x.red(), y.red()), half(x.green(), y.green()), half(x.blue(), y.blue())));
      }
      const double phase = lab[size_t(a)].l - lab[size_t(b)].l;
      entries.push_back({mix, FastOklab(mix), phase * phase, phase});
    }
  return entries;
}

// +1 or -1 in a checkerboard: which frame a blend's brighter half should be in.
double PhaseSign(int x, int y) { return ((x + y) & 1) ? 1.0 : -1.0; }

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

// The bit of a pixel's option that says whether frame f shows its ink.
uint8_t FrameBit(const Geometry& g, int f) { return uint8_t(g.frames == 1 || f == 1 ? 1 : 2); }

// Whether option k agrees with the bits kept cells fix.
bool Allowed(int k, uint8_t mask, uint8_t bits) { return (k & mask) == bits; }

// The option nearest in light (the space the error is spread in, so the
// dither keeps the mean), with flicker priced in; between options that show
// the same blend, the one whose brighter frame the checkerboard asks for.
int PickOption(const Settings& s, const Candidate& c, const Linear& v, int x, int y, uint8_t mask, uint8_t bits) {
  const int options = s.geometry.frames == 1 ? 2 : 4;
  int best = bits;
  double bestCost = std::numeric_limits<double>::infinity(), bestPhase = 0;
  const double sign = PhaseSign(x, y);
  for (int k = 0; k < options; ++k) {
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

// The ordered methods' push at (x, y) for a cell whose colours span `spread` per channel.
Linear OrderedPush(const Settings& s, const Linear& spread, int x, int y) {
  return Scale(spread, OrderedThreshold(s.dither, x, y) * s.strength);
}

Linear Spread(const Settings& s, const Candidate& c) {
  const int options = s.geometry.frames == 1 ? 2 : 4;
  Linear lo{1, 1, 1}, hi{0, 0, 0};
  for (int k = 0; k < options; ++k) {
    const Linear& l = s.entries[size_t(EntryOf(s.geometry, c, k))].light;
    lo = {std::min(lo.r, l.r), std::min(lo.g, l.g), std::min(lo.b, l.b)};
    hi = {std::max(hi.r, l.r), std::max(hi.g, l.g), std::max(hi.b, l.b)};
  }
  return Sub(hi, lo);
}

// The eye at a viewing distance where a cell's pixels blur together: a
// Gaussian of sigma 1, taps exp(-i^2 / 2) to i = 2, written out so no library's
// exp decides a byte. (Pricing the close view, sigma 0.5, as well made both
// views' scores worse on our photos.)
constexpr int kReach = 2;
constexpr std::array<double, 2 * kReach + 1> kEye = {0.1353352832366127, 0.6065306597126334, 1.0,
                                                     0.6065306597126334, 0.1353352832366127};

constexpr size_t kMaxCellPixels = 64;
constexpr int kWindowWidth = kCellWidth + 2 * kReach;
constexpr int kMaxWindowHeight = 8 + 2 * kReach;

// A cell and the pixels around it that its blur reaches, as light.
struct Window {
  std::array<Linear, size_t(kWindowWidth) * kMaxWindowHeight> light{};
};

// The window blurred as the eye sees it, at the cell's pixels, in Oklab; the
// kernel is renormalised where it meets the screen's edge.
std::array<Lab, kMaxCellPixels> BlurCell(const Window& win, int x0, int y0, int cellHeight) {
  std::array<Linear, size_t(kCellWidth) * kMaxWindowHeight> across{};
  for (int wy = 0; wy < cellHeight + 2 * kReach; ++wy) {
    if (y0 - kReach + wy < 0 || y0 - kReach + wy >= kHeight) continue;
    for (int cx = 0; cx < kCellWidth; ++cx) {
      Linear sum;
      double total = 0;
      for (int i = -kReach; i <= kReach; ++i) {
        if (x0 + cx + i < 0 || x0 + cx + i >= kWidth) continue;
        sum = Add(sum, Scale(win.light[size_t(wy * kWindowWidth + cx + kReach + i)], kEye[size_t(i + kReach)]));
        total += kEye[size_t(i + kReach)];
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
        if (y0 + cy + i < 0 || y0 + cy + i >= kHeight) continue;
        sum = Add(sum, Scale(across[size_t((cy + kReach + i) * kCellWidth + cx)], kEye[size_t(i + kReach)]));
        total += kEye[size_t(i + kReach)];
      }
      seen[size_t(cy * kCellWidth + cx)] = FastOklab(Scale(sum, 1 / total));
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
  std::array<Lab, kMaxCellPixels> seen{};    // the picture as the eye sees it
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
  t.seen = BlurCell(picture, t.x0, t.y0, g.cellHeight);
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

// Oklab's lightness against its colour axes, as our score (CIEDE2000) weighs
// them: lightness counted in full made the screens' colours worse on our photos.
constexpr double kLightnessShare = 0.3;

double SquaredSeenDistance(const Lab& x, const Lab& y) {
  const double dl = x.l - y.l, da = x.a - y.a, db = x.b - y.b;
  return kLightnessShare * dl * dl + da * da + db * db;
}

double Distance(const Lab& x, const Lab& y) { return std::sqrt(SquaredSeenDistance(x, y)); }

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
  const std::array<Lab, kMaxCellPixels> seen = BlurCell(win, t.x0, t.y0, g.cellHeight);
  for (int i = 0; i < n; ++i) cost += Distance(seen[size_t(i)], t.seen[size_t(i)]);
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
double SegmentPrice(const Points& p, const Linear& c0, const Linear& c1) {
  const Linear span = Sub(c1, c0);
  const double length = Dot(span, span);
  double cost = 0;
  for (int q = 0; q < p.count; ++q) {
    const Linear from = Sub(p.light[size_t(q)], c0);
    const double t = length > 0 ? std::clamp(Dot(from, span) / length, 0.0, 1.0) : 0;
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
  Shortlist list(g.frames == 2 && g.cellHeight == 8 ? kLongShortlist : kShortlist);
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
  Linear sum;
  for (int q = 0; q < p.count; ++q) sum = Add(sum, p.light[size_t(q)]);
  AddPoint(mean, Scale(sum, 1.0 / p.count));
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

bool Same(const Candidate& x, const Candidate& y) { return x.ink == y.ink && x.paper == y.paper; }

// The candidates a cell tries in full: the quick price's shortlist, and for a
// two-frame 8x8 cell the hull's.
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

// The cell's colours: a kept cell's as they are, or the best candidate.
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

// The pixels of a whole-screen error buffer.
auto OnScreen(std::vector<Linear>& error) {
  return [&error](int x, int y) {
    return x >= 0 && x < kWidth && y < kHeight ? &error[size_t(y) * kWidth + size_t(x)] : nullptr;
  };
}

// Dithers a cell row with its chosen colours, pixel by pixel in raster order,
// spreading each pixel's error over the picture (beyond the cells too).
void CommitRow(const Settings& s, Work& w, int row) {
  const Geometry& g = s.geometry;
  const bool ordered = s.kernel.empty();
  std::array<Linear, kByteColumns> spreads{};
  if (ordered)
    for (int c = 0; c < kByteColumns; ++c) spreads[size_t(c)] = Spread(s, w.cells[size_t(row * kByteColumns + c)]);
  for (int y = row * g.cellHeight; y < (row + 1) * g.cellHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const size_t at = size_t(y) * kWidth + size_t(x);
      const Candidate& c = w.cells[size_t(row * kByteColumns + x / kCellWidth)];
      const Linear want = Add(w.target[at], w.error[at]);
      const Linear v = Clamped(ordered ? Add(want, OrderedPush(s, spreads[size_t(x / kCellWidth)], x, y)) : want);
      const int k = PickOption(s, c, v, x, y, w.fixedMask[at], w.fixedBits[at]);
      w.option[at] = uint8_t(k);
      w.shown[at] = s.entries[size_t(EntryOf(g, c, k))].light;
      if (ordered) continue;
      const int column = x / kCellWidth, row = y / g.cellHeight;
      SpreadError(s.kernel, x, y, Scale(Sub(v, w.shown[at]), s.strength), OnScreen(w.error), [&](int xx, int yy) {
        return xx / kCellWidth == column && yy / g.cellHeight == row ? 1.0 : s.crossShare;
      });
    }
}

// The refining pass: with every pixel decided, each pixel in turn takes the
// option of its cell that lowers the price of the screen as the eye sees it
// (the same price a cell's candidates are chosen by), now that the pixels on
// every side of it are known.
constexpr int kRefineSweeps = 1;
constexpr int kBlock = 8;  // pixels refined by one task; blocks two apart do not see each other

using Taps = std::array<double, 2 * kReach + 1>;
// Up close, sigma 0.5: exp(-2 i^2), cut at i = 1 (the next tap is 3e-4).
constexpr Taps kEyeClose = {0, 0.1353352832366127, 1.0, 0.1353352832366127, 0};
// How much the close view counts beside the far one when a pixel is refined:
// the far view alone trades detail for smoothness.
constexpr double kCloseShare = 0.5;

// 1 / the sum of the taps that fall on the screen, at each position of a line `length` long.
std::vector<double> TapTotals(const Taps& taps, int length) {
  std::vector<double> inverse(static_cast<size_t>(length));
  for (int p = 0; p < length; ++p) {
    double total = 0;
    for (int i = -kReach; i <= kReach; ++i)
      if (p + i >= 0 && p + i < length) total += taps[size_t(i + kReach)];
    inverse[size_t(p)] = 1 / total;
  }
  return inverse;
}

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

// Row by row on the pool's threads; each row's sums in a fixed order.
// `across` holds the first pass (kept by the caller for the next blur: every
// fresh megabyte costs page faults).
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
  Seen seen{taps, taps[0] == 0 ? 1 : kReach, TapTotals(taps, kWidth), TapTotals(taps, kHeight), {}, {}, {}};
  std::vector<Linear> across;
  seen.shown = Blurred(seen, w.shown, pool, across);
  const std::vector<Linear> picture = Blurred(seen, w.target, pool, across);
  seen.picture.resize(picture.size());
  seen.distance.resize(picture.size());
  pool.forEach(kHeight, [&](int, int y) {
    for (size_t i = size_t(y) * kWidth; i < size_t(y + 1) * kWidth; ++i) {
      seen.picture[i] = FastOklab(picture[i]);
      seen.distance[i] = Distance(FastOklab(seen.shown[i]), seen.picture[i]);
    }
  });
  return seen;
}

// What an option costs a pixel besides its colour: its flicker and the checkerboard's wish.
double OwnCost(const Settings& s, const Entry& e, int x, int y) {
  return s.flickerWeight * e.flicker - s.phaseWeight * PhaseSign(x, y) * e.phase;
}

// The pixels (x, y) reaches on the screen: [x0, x1] x [y0, y1].
struct Reach {
  int x0, x1, y0, y1;
};

Reach ReachOf(const Seen& seen, int x, int y) {
  return {std::max(0, x - seen.reach), std::min(kWidth - 1, x + seen.reach), std::max(0, y - seen.reach),
          std::min(kHeight - 1, y + seen.reach)};
}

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

// Blocks in four turns, those of a turn two blocks apart so no pixel of one
// sees a pixel of another: the same screen on any number of threads.
void Refine(const Settings& s, Work& w, WorkerPool& pool) {
  Seen far = SeenOf(kEye, w, pool), close = SeenOf(kEyeClose, w, pool);
  constexpr int columns = kWidth / kBlock / 2, rows = kHeight / kBlock / 2;
  for (int sweep = 0; sweep < kRefineSweeps; ++sweep)
    for (int turn = 0; turn < 4; ++turn)
      pool.forEach(columns * rows, [&](int, int i) {
        const int bx = (2 * (i % columns) + turn % 2) * kBlock, by = (2 * (i / columns) + turn / 2) * kBlock;
        for (int y = by; y < by + kBlock; ++y)
          for (int x = bx; x < bx + kBlock; ++x) RefinePixel(s, w, far, close, x, y);
      });
}

// The quadratic search, a cheaper refining pass (Normal Screen): with
// every pixel decided, each pixel in turn takes the option that brings the
// screen closest to the picture as the eye sees it. Sixty-four Oklab
// conversions per option tried would be too slow for Live, so the seen error
// is a quadratic in light: at each pixel the blurred screen's difference from
// the blurred picture, r, costs r' M r, M the Oklab metric (lightness at
// kLightnessShare) linearised about the blurred picture by secants of
// kSecant, which also tames Oklab's steepness near black. A pixel's change d
// then costs 2 d.a + d' B d, a the blurred M r about it and B the sum of its
// squared weights' M: a few multiplications per option.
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
  QuadraticView v{{taps, taps[0] == 0 ? 1 : kReach, TapTotals(taps, kWidth), TapTotals(taps, kHeight), {}, {}, {}},
                  share, {}, {}, {}};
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
  constexpr int columns = kWidth / kBlock / 2, rows = kHeight / kBlock / 2;
  for (int sweep = 0; sweep < sweeps; ++sweep)
    for (int turn = 0; turn < 4; ++turn)
      pool.forEach(columns * rows, [&](int, int i) {
        const int bx = (2 * (i % columns) + turn % 2) * kBlock, by = (2 * (i / columns) + turn / 2) * kBlock;
        for (int y = by; y < by + kBlock; ++y)
          for (int x = bx; x < bx + kBlock; ++x) visit(x, y);
      });
}

Work WorkOf(const Bitmap& picture) {
  Work w;
  w.target.resize(size_t(kWidth) * kHeight);
  w.error.assign(w.target.size(), Linear{});
  w.shown.assign(w.target.size(), Linear{});
  w.option.assign(w.target.size(), 0);
  w.fixedMask.assign(w.target.size(), 0);
  w.fixedBits.assign(w.target.size(), 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) w.target[size_t(y) * kWidth + size_t(x)] = ToLinear(picture.pixel(x, y));
  return w;
}

// Whether the conversion keeps any cell.
bool Keeps(const ConvertOptions& options) { return options.keep && !options.keep->cells.empty(); }

// Hands over each kept cell: `colours(frame, row, column, attribute)` (not in
// 3-Color, which has none) and `take(frame, plane, y, x, ink)` for each of its
// pixels' bits.
template <typename Take, typename Colours>
void ForKeptPixels(ScreenMode mode, const KeptScreen& keep, Take take, Colours colours) {
  const CellGrid& grid = keep.cells.grid();
  const int planes = mode == ScreenMode::ThreeColor ? 3 : 1;
  for (int f = 0; f < grid.frames; ++f)
    for (int row = 0; row < grid.rows; ++row)
      for (int column = 0; column < grid.columns; ++column) {
        if (!keep.cells.kept(f, row, column)) continue;
        const std::vector<int> offsets = CellByteOffsets(mode, f, row, column);
        if (planes == 1) colours(f, row, column, keep.bytes[size_t(offsets.back())]);
        for (int plane = 0; plane < planes; ++plane)
          for (int y = 0; y < grid.cellHeight; ++y) {
            const uint8_t byte = keep.bytes[size_t(offsets[size_t(plane * grid.cellHeight + y)])];
            for (int x = 0; x < kCellWidth; ++x)
              take(f, plane, row * grid.cellHeight + y, column * kCellWidth + x, (byte >> (7 - x)) & 1);
          }
      }
}

// Takes the kept cells from the kept screen: their attributes as the cells'
// colours and their bits as the options they fix; a cell kept in every frame
// is shown as it is from the start.
void TakeKept(ScreenMode mode, const Settings& s, const KeptScreen& keep, Work& w) {
  const Geometry& g = s.geometry;
  ForKeptPixels(
      mode, keep,
      [&](int f, int, int y, int x, int ink) {
        const size_t at = size_t(y) * kWidth + size_t(x);
        w.fixedMask[at] |= FrameBit(g, f);
        if (ink) w.fixedBits[at] |= FrameBit(g, f);
      },
      [&](int f, int row, int column, uint8_t attribute) {
        Candidate& c = w.cells[size_t(row * kByteColumns + column)];
        c.ink[size_t(f)] = uint8_t(InkIndex(attribute));
        c.paper[size_t(f)] = uint8_t(PaperIndex(attribute));
      });
  for (size_t at = 0; at < w.shown.size(); ++at) {
    if (!w.fullyKept(at)) continue;
    const Candidate& c = w.cells[(at / kWidth / size_t(g.cellHeight)) * kByteColumns + at % kWidth / kCellWidth];
    w.option[at] = w.fixedBits[at];
    w.shown[at] = s.entries[size_t(EntryOf(g, c, w.fixedBits[at]))].light;
  }
}

// The kept cells' bytes exactly as the kept screen has them (a flash bit too).
void CopyKept(ScreenMode mode, const KeptScreen& keep, ScreenBytes& list) {
  const CellGrid& grid = keep.cells.grid();
  for (int f = 0; f < grid.frames; ++f)
    for (int row = 0; row < grid.rows; ++row)
      for (int column = 0; column < grid.columns; ++column)
        if (keep.cells.kept(f, row, column))
          for (const int offset : CellByteOffsets(mode, f, row, column))
            list[size_t(offset)] = keep.bytes[size_t(offset)];
}

ScreenBytes EncodeCells(ScreenMode mode, const Geometry& g, const Work& w) {
  std::vector<ScreenCells> frames(size_t(g.frames));
  for (int f = 0; f < g.frames; ++f) {
    ScreenCells& cells = frames[size_t(f)];
    const int bit = FrameBit(g, f);
    for (const Candidate& c : w.cells) cells.attributes.push_back(AttributeOf(c.ink[size_t(f)], c.paper[size_t(f)]));
    for (const uint8_t k : w.option) cells.ink.push_back((k & bit) ? 1 : 0);
  }
  return EncodeScreen(mode, frames);
}

ConvertResult ConvertCells(ScreenMode mode, const Bitmap& picture, const ConvertOptions& options) {
  const FineOptions& fine = options.fine;
  Settings s{GeometryOf(mode), {}, DiffusionKernel(fine.dither), fine.dither, fine.strength / 100.0,
             fine.flicker * kFlickerScale, fine.flicker * kPhaseScale};
  s.entries = Entries(s.geometry, fine);
  if (s.geometry.frames == 1) s.flickerWeight = s.phaseWeight = 0;
  if (mode == ScreenMode::Normal) s.crossShare = kNormalCrossShare;
  Work w = WorkOf(picture);
  const int rows = s.geometry.cellRows();
  w.cells.resize(size_t(rows) * kByteColumns);
  w.allFixed = uint8_t(s.geometry.frames == 1 ? 1 : 3);
  if (Keeps(options)) TakeKept(mode, s, *options.keep, w);
  // A MultiColor line's 32 cells are little work for one batch: beyond four
  // threads the waiting between batches costs more than they save.
  const int threads = s.geometry.cellHeight == 1 ? (options.threads == 0 ? 4 : std::min(options.threads, 4))
                                                 : options.threads;
  WorkerPool pool(threads, kByteColumns);
  if (options.progress) options.progress->setRange(0, rows);
  for (int row = 0; row < rows; ++row) {
    CheckGoOn(options.progress);
    pool.forEach(kByteColumns, [&](int, int column) {
      w.cells[size_t(row * kByteColumns + column)] = ChooseCell(s, w, column, row);
    });
    CommitRow(s, w, row);
    if (options.progress) options.progress->setPosition(row + 1);
  }
  // Refining dithers as diffusion at full strength would: a user who asks for
  // an ordered pattern, a weaker dither or none gets it as asked. MultiColor,
  // well ahead already, is left unrefined to stay live. The two-frame modes'
  // flicker and checkerboard are priced beside distances, not squares of them,
  // so they keep Refine.
  const bool multiColor = s.geometry.frames == 1 && s.geometry.cellHeight == 1;
  if (!s.kernel.empty() && fine.strength == 100 && !multiColor) {
    if (s.geometry.frames == 2) {
      Refine(s, w, pool);
    } else {
      std::vector<QuadraticView> views;
      views.push_back(ViewOf(kEye, 1, w, pool));
      SearchPixels(s, w, pool, views, kNormalSweeps, 0);
    }
  }
  ConvertResult result;
  result.bytes = EncodeCells(mode, s.geometry, w);
  if (Keeps(options)) CopyKept(mode, *options.keep, result.bytes);
  result.preview = DecodeScreen(mode, result.bytes);
  return result;
}

// The nearest corner in light: each channel on from half its light.
int NearestCorner(const Linear& v) { return (v.r >= 0.5 ? 1 : 0) | (v.g >= 0.5 ? 2 : 0) | (v.b >= 0.5 ? 4 : 0); }

// Under diffusion, the corner nearest in light with its luminance difference
// taken off: the error still spreads in light, so the mean is kept, but a grey
// comes out as red, green and blue dots rather than white ones on black, whose
// brightness the eye sees far more (on our photos 5 points closer at sigma 1,
// 7 at sigma 0.5). Never negative: luminance is at most 0.75 of a change's length.
int DiffusedCorner(const Linear& v) {
  const auto luminance = [](const Linear& c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; };
  int best = 0;
  double bestCost = std::numeric_limits<double>::infinity();
  for (int k = 0; k < 8; ++k) {
    const Linear off = Sub(v, {double(k & 1), double((k >> 1) & 1), double((k >> 2) & 1)});
    const double y = luminance(off);
    const double cost = Dot(off, off) - y * y;
    if (cost < bestCost) {
      bestCost = cost;
      best = k;
    }
  }
  return best;
}

// 3-Color: every pixel one of the eight corners of full red, green and blue,
// dithered over the whole picture.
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
      w.shown[at] = {double(best & 1), double((best >> 1) & 1), double((best >> 2) & 1)};
      SpreadError(kernel, x, y, Scale(Sub(v, w.shown[at]), strength), mirrored);
    }
    if (options.progress) options.progress->setPosition(y + 1);
  }
  for (size_t at = 0; at < w.option.size(); ++at)
    for (int plane = 0; plane < 3; ++plane) planes[size_t(plane)].ink[at] = uint8_t((w.option[at] >> plane) & 1);
  ConvertResult result;
  result.bytes = EncodeScreen(ScreenMode::ThreeColor, planes);
  if (Keeps(options)) CopyKept(ScreenMode::ThreeColor, *options.keep, result.bytes);
  result.preview = DecodeScreen(ScreenMode::ThreeColor, result.bytes);
  return result;
}

}  // namespace

ConvertResult ConvertFine(ScreenMode mode, const Bitmap& picture, const ConvertOptions& options) {
  RequireScreenPicture(picture, std::string(ModeInfo(mode).title) + " (fine)");
  if (!HasPage(mode))
    throw Error("The fine method converts the five modes of the window's pages, not " +
                std::string(ModeInfo(mode).title));
  if (options.keep) CheckKeptScreen(mode, *options.keep);
  return mode == ScreenMode::ThreeColor ? ConvertPlanes(picture, options) : ConvertCells(mode, picture, options);
}

}  // namespace tavlin
