#include "convert/pair_estimate.h"

#include <cstring>
#include <stdexcept>

#include "convert/cpu_features.h"
#include "screen/palette.h"

namespace tavlin {

namespace {

// Four doubles at a time; the compiler maps this onto the target's vector unit.
using Vec4 = double __attribute__((vector_size(32)));

// With t = 64 (normal) or 127 (bright), a channel's five levels for ink bit A
// and paper bit B are 2tA, 2tB, t(A + B), t(3A + B) div 2 and t(A + 3B) div 2:
// always one of 0, t div 2, t, 3t div 2, 2t (slots 0..4).
constexpr int kSlots = 5;

constexpr std::array<double, kSlots> SlotLevels(int t) {
  return {0.0, double(t / 2), double(t), double(3 * t / 2), double(2 * t)};
}

// A channel's half mix t(A + B) is slot 2(A + B); a plain colour 2tA is the
// half mix of the colour with itself. So one table of the 27 mixes
// 9 hB + 3 hG + hR (h = A + B per channel) holds the plain colours too.
struct Shape {
  uint8_t ink, paper, half;
  std::array<uint8_t, 3> inkQuarter, paperQuarter;  // slots per channel (blue, green, red)
};

constexpr int Bit(const std::array<uint8_t, 16>& t, int colour) { return t[colour] != 0 ? 1 : 0; }

constexpr uint8_t Mix(int colour1, int colour2) {
  return uint8_t(9 * (Bit(PaletteB, colour1) + Bit(PaletteB, colour2)) +
                 3 * (Bit(PaletteG, colour1) + Bit(PaletteG, colour2)) + Bit(PaletteR, colour1) +
                 Bit(PaletteR, colour2));
}

// Slot of t(3A + B) div 2.
constexpr uint8_t Quarter(int a, int b) { return uint8_t(a == b ? 4 * a : a ? 3 : 1); }

constexpr std::array<uint8_t, 3> Quarters(int ink, int paper) {
  return {Quarter(Bit(PaletteB, ink), Bit(PaletteB, paper)), Quarter(Bit(PaletteG, ink), Bit(PaletteG, paper)),
          Quarter(Bit(PaletteR, ink), Bit(PaletteR, paper))};
}

constexpr std::array<Shape, kCandidates> MakeShapes() {
  std::array<Shape, kCandidates> shapes{};
  for (int j = 0; j < kCandidates; ++j) {
    const Pair p = kCandidatePairs[j];
    shapes[j] = {Mix(p.ink, p.ink), Mix(p.paper, p.paper), Mix(p.ink, p.paper), Quarters(p.ink, p.paper),
                 Quarters(p.paper, p.ink)};
  }
  return shapes;
}
constexpr std::array<Shape, kCandidates> kShapes = MakeShapes();

// The estimate must weigh exactly the five levels the exact cost weighs.
constexpr bool ShapesMatchPairLevels() {
  for (int j = 0; j < kCandidates; ++j) {
    const Pair p = kCandidatePairs[j];
    PairLevels levels;
    levels.set(p.ink, p.paper);
    const std::array<double, kSlots> slot = SlotLevels(p.ink >= 8 ? 127 : 64);
    const Shape& s = kShapes[j];
    const std::array<const std::array<uint8_t, 4>*, 3> channel = {&levels.LevelB, &levels.LevelG, &levels.LevelR};
    const std::array<uint8_t, 3> mixes = {s.ink, s.paper, s.half};
    for (int c = 0; c < 3; ++c) {
      const std::array<uint8_t, 4>& l = *channel[c];
      const int place = c == 0 ? 9 : c == 1 ? 3 : 1;
      for (int k = 0; k < 3; ++k)
        if (slot[2 * (mixes[k] / place % 3)] != l[k]) return false;
      if (slot[s.inkQuarter[c]] != (l[0] + l[2]) / 2 || slot[s.paperQuarter[c]] != (l[1] + l[2]) / 2) return false;
    }
  }
  return true;
}
static_assert(ShapesMatchPairLevels());

// Vectors pass by reference only: their ABI differs between the AVX2 build
// and the plain one.
inline void Load(Vec4& v, const double* p) { std::memcpy(&v, p, sizeof v); }

// weight * |level - x|
inline void Term(Vec4& out, double weight, double level, const Vec4& x) {
  const Vec4 d = level - x;
  out = weight * (d < 0 ? -d : d);
}

template <int N>
[[gnu::always_inline]] inline void Estimate(const CellPixels& cell, std::array<double, kCandidates>& estimate) {
  constexpr int V = N / 4;
  Vec4 b[V], g[V], r[V];
  for (int v = 0; v < V; ++v) {
    Load(b[v], &cell.b[4 * v]);
    Load(g[v], &cell.g[4 * v]);
    Load(r[v], &cell.r[4 * v]);
  }
  for (int bright = 0; bright <= 1; ++bright) {
    const std::array<double, kSlots> levels = SlotLevels(bright ? 127 : 64);
    Vec4 tb[kSlots][V], tg[kSlots][V], tr[kSlots][V];
    for (int s = 0; s < kSlots; ++s)
      for (int v = 0; v < V; ++v) {
        Term(tb[s][v], 0.5, levels[s], b[v]);
        Term(tg[s][v], 1.5, levels[s], g[v]);
        Term(tr[s][v], 1.0, levels[s], r[v]);
      }
    Vec4 mix[27][V];
    for (int hb = 0; hb < 3; ++hb)
      for (int hg = 0; hg < 3; ++hg)
        for (int hr = 0; hr < 3; ++hr)
          for (int v = 0; v < V; ++v) mix[9 * hb + 3 * hg + hr][v] = tb[2 * hb][v] + tg[2 * hg][v] + tr[2 * hr][v];

    for (int j = 28 * bright; j < 28 * bright + 28; ++j) {
      const Shape& s = kShapes[j];
      Vec4 sum = {0, 0, 0, 0};
      for (int v = 0; v < V; ++v) {
        Vec4 cost = mix[s.ink][v];
        const Vec4 candidates[4] = {
            mix[s.paper][v], mix[s.half][v],
            tb[s.inkQuarter[0]][v] + tg[s.inkQuarter[1]][v] + tr[s.inkQuarter[2]][v],
            tb[s.paperQuarter[0]][v] + tg[s.paperQuarter[1]][v] + tr[s.paperQuarter[2]][v]};
        for (const Vec4& d : candidates) cost = d < cost ? d : cost;
        sum += cost;
      }
      estimate[j] = (sum[0] + sum[1]) + (sum[2] + sum[3]);
    }
  }
}

using EstimateFunction = void (*)(const CellPixels&, std::array<double, kCandidates>&);

template <int N>
void Plain(const CellPixels& cell, std::array<double, kCandidates>& estimate) {
  Estimate<N>(cell, estimate);
}

// Built a second time for AVX2 where the compiler can, and picked on the
// first call by what the processor offers. (A plain function pointer rather
// than an ifunc, which sanitizers cannot run.)
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
template <int N>
__attribute__((target("avx2"))) void Avx2(const CellPixels& cell, std::array<double, kCandidates>& estimate) {
  Estimate<N>(cell, estimate);
}

template <int N>
EstimateFunction Best() {
  return UseAvx2() ? Avx2<N> : Plain<N>;
}
#else
template <int N>
EstimateFunction Best() {
  return Plain<N>;
}
#endif

}  // namespace

void EstimateCosts(const CellPixels& cell, std::array<double, kCandidates>& estimate) {
  static const EstimateFunction estimate64 = Best<64>();
  static const EstimateFunction estimate32 = Best<32>();
  static const EstimateFunction estimate16 = Best<16>();
  static const EstimateFunction estimate8 = Best<8>();
  switch (cell.count) {
    case 64: return estimate64(cell, estimate);
    case 32: return estimate32(cell, estimate);
    case 16: return estimate16(cell, estimate);
    case 8: return estimate8(cell, estimate);
  }
  throw std::invalid_argument("EstimateCosts: cells of 8, 16, 32 or 64 pixels");
}

}  // namespace tavlin
