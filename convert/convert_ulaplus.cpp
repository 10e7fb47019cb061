#include "convert/convert_ulaplus.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "convert/palette_choice.h"
#include "screen/layout.h"
#include "screen/palette_screen.h"
#include "screen/screen_decode.h"

namespace tavlin {

namespace {

constexpr int kPalettes = 4;  // chosen by an attribute's flash and bright bits
constexpr int kInks = 8;      // and as many papers after them in each palette
constexpr int kEntries = 2 * kInks;
constexpr int kCellPixels = 64;
constexpr int kCells = kCellRows * kByteColumns;
constexpr int kRefinements = 4;

constexpr std::array<int32_t, 8> kLevels = {ExpandThreeBits(0), ExpandThreeBits(1), ExpandThreeBits(2),
                                            ExpandThreeBits(3), ExpandThreeBits(4), ExpandThreeBits(5),
                                            ExpandThreeBits(6), ExpandThreeBits(7)};
// Two bits of blue, the low bit of the three their OR.
constexpr std::array<int32_t, 4> kBlueLevels = {ExpandThreeBits(0), ExpandThreeBits(3), ExpandThreeBits(5),
                                                ExpandThreeBits(7)};
constexpr ColourGrid kGrid{kLevels, kLevels, kBlueLevels};

using CellPixels = std::array<LookupColour, kCellPixels>;
using Palette = std::array<LookupColour, kPalettes * kEntries>;

int LevelIndex(std::span<const int32_t> levels, int32_t value) {
  return int(std::find(levels.begin(), levels.end(), value) - levels.begin());
}

uint8_t GrbByte(const LookupColour& c) {
  return uint8_t(LevelIndex(kLevels, c.green) << 5 | LevelIndex(kLevels, c.red) << 2 | LevelIndex(kBlueLevels, c.blue));
}

int64_t Luma(const LookupColour& c) { return 77 * c.red + 150 * c.green + 29 * c.blue; }

// A cell's darker and lighter colour: two means grown from its darkest and lightest pixel.
std::array<WeightedColour, 2> CellPair(const CellPixels& pixels) {
  const auto [dark, light] = std::minmax_element(pixels.begin(), pixels.end(), [](const auto& a, const auto& b) {
    return Luma(a) < Luma(b);
  });
  std::array<LookupColour, 2> centres = {*dark, *light};
  std::array<int64_t, 2> counts{};
  for (int round = 0; round < 3; ++round) {
    std::array<std::array<int64_t, 3>, 2> sums{};
    counts = {};
    for (const LookupColour& p : pixels) {
      const size_t k = ColourDistance(p, centres[1]) < ColourDistance(p, centres[0]) ? 1 : 0;
      sums[k][0] += p.red, sums[k][1] += p.green, sums[k][2] += p.blue;
      ++counts[k];
    }
    for (size_t k = 0; k < 2; ++k)
      if (counts[k] > 0)
        centres[k] = {int32_t((2 * sums[k][0] + counts[k]) / (2 * counts[k])),
                      int32_t((2 * sums[k][1] + counts[k]) / (2 * counts[k])),
                      int32_t((2 * sums[k][2] + counts[k]) / (2 * counts[k]))};
  }
  return {{{centres[0], counts[0]}, {centres[1], counts[1]}}};
}

// Eight colours from `colours`, the last repeated (black when there are none) to fill them up.
void FillEntries(Palette& palette, size_t first, const std::vector<WeightedColour>& colours) {
  std::vector<LookupColour> chosen = ChooseColours(colours, kInks, kGrid);
  if (chosen.empty()) chosen.push_back({0, 0, 0});
  for (size_t i = 0; i < size_t(kInks); ++i) palette[first + i] = chosen[std::min(i, chosen.size() - 1)];
}

// The first palette: the cells grouped into four by their mean colours, then
// each group's darker colours made its inks and the lighter its papers.
Palette StartingPalette(const std::vector<CellPixels>& cells) {
  std::vector<std::array<WeightedColour, 2>> pairs;
  std::vector<WeightedColour> means;
  for (const CellPixels& cell : cells) {
    pairs.push_back(CellPair(cell));
    const auto& [a, b] = pairs.back();
    const int64_t w = a.weight + b.weight;
    means.push_back({{int32_t((a.colour.red * a.weight + b.colour.red * b.weight + w / 2) / w),
                      int32_t((a.colour.green * a.weight + b.colour.green * b.weight + w / 2) / w),
                      int32_t((a.colour.blue * a.weight + b.colour.blue * b.weight + w / 2) / w)},
                     1});
  }
  const std::vector<LookupColour> groups = ChooseColours(means, kPalettes, kGrid);
  std::array<std::vector<WeightedColour>, kPalettes> inks, papers;
  for (size_t i = 0; i < cells.size(); ++i) {
    const size_t group = size_t(NearestColour(groups, means[i].colour));
    if (pairs[i][0].weight > 0) inks[group].push_back(pairs[i][0]);
    if (pairs[i][1].weight > 0) papers[group].push_back(pairs[i][1]);
  }
  Palette palette{};
  for (size_t p = 0; p < size_t(kPalettes); ++p) {
    FillEntries(palette, p * kEntries, inks[p]);
    FillEntries(palette, p * kEntries + kInks, papers[p]);
  }
  return palette;
}

struct CellChoice {
  int palette = 0, ink = 0, paper = 0;
};

// The cheapest palette, ink and paper for the cell, each pixel at the nearer
// of the two; the first of equals in that order.
CellChoice ChooseCell(const CellPixels& pixels, const Palette& palette) {
  CellChoice best;
  int64_t bestCost = INT64_MAX;
  for (int p = 0; p < kPalettes; ++p) {
    std::array<std::array<int64_t, kEntries>, kCellPixels> d;
    for (size_t i = 0; i < size_t(kCellPixels); ++i)
      for (size_t e = 0; e < size_t(kEntries); ++e) d[i][e] = ColourDistance(pixels[i], palette[size_t(p * kEntries) + e]);
    for (int ink = 0; ink < kInks; ++ink)
      for (int paper = 0; paper < kInks; ++paper) {
        int64_t cost = 0;
        for (size_t i = 0; i < size_t(kCellPixels) && cost < bestCost; ++i)
          cost += std::min(d[i][size_t(ink)], d[i][size_t(kInks + paper)]);
        if (cost < bestCost) bestCost = cost, best = {p, ink, paper};
      }
  }
  return best;
}

bool IsInk(const LookupColour& pixel, const Palette& palette, const CellChoice& c) {
  const size_t base = size_t(c.palette * kEntries);
  return ColourDistance(pixel, palette[base + size_t(c.ink)]) <
         ColourDistance(pixel, palette[base + size_t(kInks + c.paper)]);
}

std::vector<CellChoice> ChooseCells(const std::vector<CellPixels>& cells, const Palette& palette,
                                    ConvertProgress* progress, bool report) {
  std::vector<CellChoice> choices(cells.size());
  for (int row = 0; row < kCellRows; ++row) {
    CheckGoOn(progress);
    if (report && progress) progress->setPosition(row);
    for (int c = 0; c < kByteColumns; ++c) {
      const size_t i = size_t(row * kByteColumns + c);
      choices[i] = ChooseCell(cells[i], palette);
    }
  }
  return choices;
}

// Every entry moved to the mean of the pixels it now shows; an entry none shows stays.
void MoveEntries(Palette& palette, const std::vector<CellPixels>& cells, const std::vector<CellChoice>& choices) {
  std::array<std::array<int64_t, 4>, kPalettes * kEntries> sums{};
  for (size_t i = 0; i < cells.size(); ++i) {
    const CellChoice& c = choices[i];
    for (const LookupColour& p : cells[i]) {
      const size_t entry = size_t(c.palette * kEntries) + size_t(IsInk(p, palette, c) ? c.ink : kInks + c.paper);
      sums[entry][0] += p.red, sums[entry][1] += p.green, sums[entry][2] += p.blue, sums[entry][3] += 1;
    }
  }
  for (size_t e = 0; e < palette.size(); ++e)
    if (const int64_t n = sums[e][3]; n > 0)
      palette[e] = SnapToGrid({int32_t((2 * sums[e][0] + n) / (2 * n)), int32_t((2 * sums[e][1] + n) / (2 * n)),
                               int32_t((2 * sums[e][2] + n) / (2 * n))},
                              kGrid);
}

std::vector<CellPixels> ReadCells(const Bitmap& picture) {
  std::vector<CellPixels> cells(static_cast<size_t>(kCells));
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const ColorRef c = picture.pixel(x, y);
      cells[size_t((y / 8) * kByteColumns + x / 8)][size_t((y % 8) * 8 + x % 8)] = {c.red(), c.green(), c.blue()};
    }
  return cells;
}

}  // namespace

ConvertResult ConvertUlaPlus(const Bitmap& picture, const ConvertOptions& options) {
  if (picture.width() != kScreenWidth || picture.height() != kScreenHeight)
    throw std::invalid_argument("ConvertUlaPlus: the picture must be 256x192");
  if (options.progress) options.progress->setRange(0, kCellRows - 1);
  const std::vector<CellPixels> cells = ReadCells(picture);
  Palette palette = StartingPalette(cells);
  std::vector<CellChoice> choices;
  for (int round = 0; round <= kRefinements; ++round) {
    choices = ChooseCells(cells, palette, options.progress, round == kRefinements);
    if (round < kRefinements) MoveEntries(palette, cells, choices);
  }

  ConvertResult result;
  std::vector<uint8_t>& bytes = result.bytes;
  bytes.assign(size_t(kUlaPlusSize), 0);
  for (int row = 0; row < kCellRows; ++row)
    for (int c = 0; c < kByteColumns; ++c) {
      const size_t i = size_t(row * kByteColumns + c);
      const CellChoice& choice = choices[i];
      bytes[size_t(AttributeOffset(row, c))] = uint8_t(choice.palette << 6 | choice.paper << 3 | choice.ink);
      for (int line = 0; line < 8; ++line) {
        uint8_t pixels = 0;
        for (int k = 0; k < 8; ++k)
          if (IsInk(cells[i][size_t(line * 8 + k)], palette, choice)) pixels |= uint8_t(0x80 >> k);
        bytes[size_t(ScreenOffset(row * 8 + line, c))] = pixels;
      }
    }
  for (size_t e = 0; e < palette.size(); ++e) bytes[size_t(kScreenSize) + e] = GrbByte(palette[e]);
  if (options.progress) options.progress->setPosition(0);
  result.preview = DecodeScreen(ScreenMode::UlaPlus, result.bytes);
  return result;
}

}  // namespace tavlin
