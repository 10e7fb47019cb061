#include "convert/palette_choice.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace tavlin {

namespace {

int32_t Channel(const LookupColour& c, int channel) { return channel == 0 ? c.red : channel == 1 ? c.green : c.blue; }

int32_t SnapChannel(int32_t value, std::span<const int32_t> levels) {
  int32_t best = levels.front();
  for (const int32_t level : levels)
    if (std::abs(level - value) < std::abs(best - value)) best = level;
  return best;
}

// Rounds half away from zero; weights and sums are never negative.
int32_t Mean(int64_t sum, int64_t weight) { return int32_t((2 * sum + weight) / (2 * weight)); }

// A run of the sorted colours, cut in two at its weighted median along its widest channel.
struct Box {
  size_t begin, end;
  int channel = 0;
  int32_t range = 0;
};

void Measure(Box& box, std::span<const WeightedColour> colours) {
  box.range = -1;
  for (int channel = 0; channel < 3; ++channel) {
    int32_t low = 255, high = 0;
    for (size_t i = box.begin; i < box.end; ++i) {
      low = std::min(low, Channel(colours[i].colour, channel));
      high = std::max(high, Channel(colours[i].colour, channel));
    }
    if (high - low > box.range) box.range = high - low, box.channel = channel;
  }
}

LookupColour BoxMean(const Box& box, std::span<const WeightedColour> colours) {
  std::array<int64_t, 3> sum{};
  int64_t weight = 0;
  for (size_t i = box.begin; i < box.end; ++i) {
    for (int channel = 0; channel < 3; ++channel) sum[size_t(channel)] += Channel(colours[i].colour, channel) * colours[i].weight;
    weight += colours[i].weight;
  }
  if (weight == 0) return colours[box.begin].colour;
  return {Mean(sum[0], weight), Mean(sum[1], weight), Mean(sum[2], weight)};
}

}  // namespace

LookupColour SnapToGrid(const LookupColour& colour, const ColourGrid& grid) {
  return {SnapChannel(colour.red, grid.red), SnapChannel(colour.green, grid.green), SnapChannel(colour.blue, grid.blue)};
}

int NearestColour(std::span<const LookupColour> palette, const LookupColour& colour) {
  int best = 0;
  int64_t bestDistance = INT64_MAX;
  for (size_t i = 0; i < palette.size(); ++i) {
    const int64_t d = ColourDistance(palette[i], colour);
    if (d < bestDistance) bestDistance = d, best = int(i);
  }
  return best;
}

std::vector<LookupColour> ChooseColours(std::span<const WeightedColour> colours, int count, const ColourGrid& grid) {
  if (colours.empty() || count <= 0) return {};
  std::vector<WeightedColour> sorted(colours.begin(), colours.end());
  std::vector<Box> boxes = {{0, sorted.size()}};
  Measure(boxes.front(), sorted);
  while (int(boxes.size()) < count) {
    // The widest box, the first of equals; none left to cut when every box is one colour.
    auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.range < b.range; });
    if (widest->range <= 0) break;
    Box& box = *widest;
    const int channel = box.channel;
    std::stable_sort(sorted.begin() + std::ptrdiff_t(box.begin), sorted.begin() + std::ptrdiff_t(box.end),
                     [channel](const WeightedColour& a, const WeightedColour& b) {
                       return Channel(a.colour, channel) < Channel(b.colour, channel);
                     });
    int64_t total = 0;
    for (size_t i = box.begin; i < box.end; ++i) total += sorted[i].weight;
    // The cut: after the weighted median, but never inside a run of one value, and leaving both halves some colours.
    size_t cut = box.begin;
    int64_t below = 0;
    while (cut + 1 < box.end && 2 * (below + sorted[cut].weight) <= total) below += sorted[cut++].weight;
    while (cut > box.begin && Channel(sorted[cut].colour, channel) == Channel(sorted[cut - 1].colour, channel)) --cut;
    if (cut == box.begin)
      while (cut < box.end && Channel(sorted[cut].colour, channel) == Channel(sorted[box.begin].colour, channel)) ++cut;
    Box upper{cut, box.end};
    box.end = cut;
    Measure(box, sorted);
    Measure(upper, sorted);
    boxes.push_back(upper);
  }
  std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.begin < b.begin; });
  std::vector<LookupColour> palette;
  for (const Box& box : boxes) palette.push_back(SnapToGrid(BoxMean(box, sorted), grid));
  return palette;
}

void RefineColours(std::vector<LookupColour>& palette, std::span<const WeightedColour> colours, const ColourGrid& grid,
                   int rounds) {
  for (int round = 0; round < rounds; ++round) {
    std::vector<std::array<int64_t, 4>> sums(palette.size(), std::array<int64_t, 4>{});
    for (const WeightedColour& c : colours) {
      std::array<int64_t, 4>& sum = sums[size_t(NearestColour(palette, c.colour))];
      sum[0] += c.colour.red * c.weight;
      sum[1] += c.colour.green * c.weight;
      sum[2] += c.colour.blue * c.weight;
      sum[3] += c.weight;
    }
    for (size_t i = 0; i < palette.size(); ++i)
      if (sums[i][3] > 0)
        palette[i] = SnapToGrid({Mean(sums[i][0], sums[i][3]), Mean(sums[i][1], sums[i][3]), Mean(sums[i][2], sums[i][3])},
                                grid);
  }
}

PaletteLookup::PaletteLookup(std::vector<LookupColour> palette)
    : ColourLookup(int(palette.size())), palette_(std::move(palette)) {}

int PaletteLookup::matchColor(const LookupColour& colour, LookupColour& chosen) const {
  const int index = NearestColour(palette_, colour);
  chosen = palette_[size_t(index)];
  return index;
}

}  // namespace tavlin
