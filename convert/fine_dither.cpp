#include "convert/fine_dither.h"

#include <array>
#include <vector>

#include "base/no_case.h"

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
    {FineDither::None, "none"},
};

// Rows of weights over a divisor; the current pixel sits in the first row at `origin`.
struct KernelRows {
  int origin;
  std::vector<std::vector<int>> rows;
  int divisor;
};

std::vector<DiffusionShare> Shares(const KernelRows& k) {
  std::vector<DiffusionShare> shares;
  for (size_t dy = 0; dy < k.rows.size(); ++dy)
    for (size_t i = 0; i < k.rows[dy].size(); ++i)
      if (k.rows[dy][i] != 0 && (dy > 0 || int(i) > k.origin))
        shares.push_back({int(i) - k.origin, int(dy), double(k.rows[dy][i]) / k.divisor});
  return shares;
}

const std::vector<DiffusionShare>& Kernel(FineDither dither) {
  static const std::vector<DiffusionShare> none;
  static const std::vector<DiffusionShare> floyd = Shares({1, {{0, 0, 7}, {3, 5, 1}}, 16});
  static const std::vector<DiffusionShare> atkinson = Shares({1, {{0, 0, 1, 1}, {1, 1, 1, 0}, {0, 1, 0, 0}}, 8});
  static const std::vector<DiffusionShare> sierra =
      Shares({2, {{0, 0, 0, 5, 3}, {2, 4, 5, 4, 2}, {0, 2, 3, 2, 0}}, 32});
  static const std::vector<DiffusionShare> jarvis =
      Shares({2, {{0, 0, 0, 7, 5}, {3, 5, 7, 5, 3}, {1, 3, 5, 3, 1}}, 48});
  static const std::vector<DiffusionShare> stucki =
      Shares({2, {{0, 0, 0, 8, 4}, {2, 4, 8, 4, 2}, {1, 2, 4, 2, 1}}, 42});
  static const std::vector<DiffusionShare> burkes = Shares({2, {{0, 0, 0, 8, 4}, {2, 4, 8, 4, 2}}, 32});
  switch (dither) {
    case FineDither::FloydSteinberg:
      return floyd;
    case FineDither::Atkinson:
      return atkinson;
    case FineDither::Sierra:
      return sierra;
    case FineDither::JarvisJudiceNinke:
      return jarvis;
    case FineDither::Stucki:
      return stucki;
    case FineDither::Burkes:
      return burkes;
    case FineDither::None:
    case FineDither::Bayer4:
    case FineDither::Bayer8:
      break;
  }
  return none;
}

// The recursive Bayer matrix of side 2^bits, entries 0 .. side^2 - 1: the
// finest level of x and y is the most significant pair of bits.
int BayerIndex(int x, int y, int bits) {
  int v = 0;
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

std::span<const DiffusionShare> DiffusionKernel(FineDither dither) { return Kernel(dither); }

double OrderedThreshold(FineDither dither, int x, int y) {
  const int bits = dither == FineDither::Bayer4 ? 2 : dither == FineDither::Bayer8 ? 3 : 0;
  if (bits == 0) return 0;
  const int side = 1 << bits;
  return (BayerIndex(x & (side - 1), y & (side - 1), bits) + 0.5) / (side * side) - 0.5;
}

}  // namespace tavlin
