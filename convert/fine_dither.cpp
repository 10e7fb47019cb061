/*
 * Turns a dithering method into numbers: error shares for the diffusing methods, a threshold per
 * pixel for the ordered ones. A method has one or the other and None has neither, so an empty span
 * sends CommitRow down its ordered path. One table serves name lookups both ways.
 */
#include "convert/fine_dither.h"

#include <array>
#include <optional>
#include <vector>

#include "base/no_case.h"
#include "convert/diffusion_kernels.h"
#include "convert/fine_blue_noise.h"

namespace tavlin {

namespace {

constexpr FineDitherInfo kDithers[] = {
    {FineDither::FloydSteinberg, "floyd-steinberg"},
    {FineDither::Atkinson, "atkinson"},
    {FineDither::Sierra, "sierra"},
    {FineDither::JarvisJudiceNinke, "jarvis"},
    {FineDither::Stucki, "stucki"},
    {FineDither::Burkes, "burkes"},
    {FineDither::Bayer4, "bayer4"},
    {FineDither::Bayer8, "bayer8"},
    {FineDither::BlueNoise, "blue-noise"},
    {FineDither::None, "none"},
};

// A table row's shares, row by row and left to right, each weight over the divisor.
std::vector<DiffusionShare> Shares(KernelKind kind) {
  const ErrorKernel& k = Kernel(kind);
  std::vector<DiffusionShare> shares;
  // Index i is the column dx + 2, so i = 2 lies straight below the pixel: a weight of 7 over a
  // divisor of 16 at i = 3 in row 0 becomes {1, 0, 0.4375}.
  for (size_t dy = 0; dy < k.weights.size(); ++dy)
    for (size_t i = 0; i < k.weights[dy].size(); ++i)
      if (k.weights[dy][i] != 0) shares.push_back({int(i) - 2, int(dy), double(k.weights[dy][i]) / k.divisor});
  return shares;
}

// The table's kernel of a diffusing method; nullopt for None and the ordered methods.
std::optional<KernelKind> KindOf(FineDither dither) {
  switch (dither) {
    case FineDither::FloydSteinberg:
      return KernelKind::FloydSteinberg;
    case FineDither::Atkinson:
      return KernelKind::Atkinson;
    case FineDither::Sierra:
      return KernelKind::Sierra;
    case FineDither::JarvisJudiceNinke:
      return KernelKind::JarvisJudiceNinke;
    case FineDither::Stucki:
      return KernelKind::Stucki;
    case FineDither::Burkes:
      return KernelKind::Burkes;
    case FineDither::None:
    case FineDither::Bayer4:
    case FineDither::Bayer8:
    case FineDither::BlueNoise:
      break;
  }
  return std::nullopt;
}

// The recursive Bayer matrix of side 2^bits, entries 0 .. side^2 - 1: the
// finest level of x and y is the most significant pair of bits.
int BayerIndex(int x, int y, int bits) {
  int v = 0;
  // The lowest bits of x and y go in first and are shifted highest, which keeps neighbours far
  // apart: with bits = 2, (0, 0) gives 0, (1, 0) gives 8, (0, 1) gives 12 and (1, 1) gives 4.
  for (int b = 0; b < bits; ++b) {
    const int xb = (x >> b) & 1, yb = (y >> b) & 1;
    v = v << 2 | (xb ^ yb) << 1 | yb;
  }
  return v;
}

}  // namespace

std::span<const FineDitherInfo> FineDithers() { return kDithers; }

std::optional<FineDither> FineDitherFromName(std::string_view name) {
  for (const FineDitherInfo& d : kDithers)
    if (EqualNoCase(d.name, name)) return d.dither;
  return std::nullopt;
}

std::string_view FineDitherName(FineDither dither) {
  for (const FineDitherInfo& d : kDithers)
    if (d.dither == dither) return d.name;
  return "";
}

std::span<const DiffusionShare> DiffusionKernel(FineDither dither) {
  // Made once per kernel, on first use.
  static const std::array<std::vector<DiffusionShare>, kKernelKinds> shares = [] {
    std::array<std::vector<DiffusionShare>, kKernelKinds> all;
    // Filled in the order of KernelKind's values, since the lookup below indexes by them. The
    // spans handed out point into this static array and stay valid.
    for (size_t i = 0; i < kKernelKinds; ++i) all[i] = Shares(KernelKind(i));
    return all;
  }();
  const std::optional<KernelKind> kind = KindOf(dither);
  if (!kind) return {};
  return shares[size_t(*kind)];
}

double OrderedThreshold(FineDither dither, int x, int y) {
  if (dither == FineDither::BlueNoise) {
    constexpr int side = kBlueNoiseSide;
    // The mask tiles the pattern, which needs a side that is a power of two.
    const uint16_t rank = BlueNoiseRanks()[size_t((y & (side - 1)) * side + (x & (side - 1)))];
    return (rank + 0.5) / (side * side) - 0.5;
  }
  const int bits = dither == FineDither::Bayer4 ? 2 : dither == FineDither::Bayer8 ? 3 : 0;
  if (bits == 0) return 0;
  const int side = 1 << bits;
  // The half centres the steps about 0: for Bayer4, index 0 gives -0.46875 and 15 gives 0.46875,
  // so the pattern adds no overall brightness.
  return (BayerIndex(x & (side - 1), y & (side - 1), bits) + 0.5) / (side * side) - 0.5;
}

}  // namespace tavlin
