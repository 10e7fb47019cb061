// The filtered pair search's estimate (EstimateCosts).
#include "convert/pair_search.h"

#include <cstring>
#include <stdexcept>

#include "convert/cpu_features.h"
#include "screen/palette.h"

namespace tavlin {

namespace {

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
    const std::array<const std::array<uint8_t, 4>*, 3> channel = {&levels.b, &levels.g, &levels.r};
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

#define TAVLIN_VECTOR_BODY "convert/pair_estimate_body.inc"
#include "convert/vector_builds.inc"

using EstimateFunction = void (*)(const CellPixels&, std::array<double, kCandidates>&);

}  // namespace

void EstimateCosts(const CellPixels& cell, std::array<double, kCandidates>& estimate) {
  static const EstimateFunction estimate64 = TAVLIN_WIDEST(Estimate<64>);
  static const EstimateFunction estimate32 = TAVLIN_WIDEST(Estimate<32>);
  static const EstimateFunction estimate16 = TAVLIN_WIDEST(Estimate<16>);
  static const EstimateFunction estimate8 = TAVLIN_WIDEST(Estimate<8>);
  switch (cell.count) {
    case 64: return estimate64(cell, estimate);
    case 32: return estimate32(cell, estimate);
    case 16: return estimate16(cell, estimate);
    case 8: return estimate8(cell, estimate);
  }
  throw std::invalid_argument("EstimateCosts: cells of 8, 16, 32 or 64 pixels");
}

}  // namespace tavlin
