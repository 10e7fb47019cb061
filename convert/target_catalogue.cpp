#include "convert/target_catalogue.h"

#include <algorithm>
#include <map>

#include "convert/pair_table.h"

namespace tavlin {

template <class Metric>
const TargetCatalogue<Metric>& TargetCatalogue<Metric>::Get() {
  static const TargetCatalogue catalogue;
  return catalogue;
}

template <class Metric>
TargetCatalogue<Metric>::TargetCatalogue() {
  std::map<uint32_t, uint16_t> ids;
  std::map<std::vector<uint16_t>, int> sets;
  for (const PairEntry& entry : PairTable()) {
    const auto targets = Metric::Targets(TwoScreenLevels(entry));
    Colours entryColours{};
    for (size_t k = 0; k < size_t(K); ++k) {
      const TargetColour t = targets[k];
      const auto [it, added] = ids.try_emplace(uint32_t(t.b) << 16 | uint32_t(t.g) << 8 | t.r, uint16_t(colours.size()));
      if (added) colours.push_back(t);
      entryColours[k] = it->second;
    }
    std::vector<uint16_t> set(entryColours.begin(), entryColours.end());
    std::sort(set.begin(), set.end());
    set.erase(std::unique(set.begin(), set.end()), set.end());
    const int index = int(entryTargets.size());
    if (sets.try_emplace(set, index).second) candidates.push_back({index, entryColours});
    entryTargets.push_back(entryColours);
  }
  for (const TargetColour& t : colours) {
    const std::array<uint8_t, 3> levels = {t.b, t.g, t.r};
    std::array<uint8_t, 3> place{};
    for (size_t ch = 0; ch < 3; ++ch) {
      auto& values = channelValues[ch];
      const auto it = std::find(values.begin(), values.end(), levels[ch]);
      place[ch] = uint8_t(it - values.begin());
      if (it == values.end()) values.push_back(levels[ch]);
    }
    channelIndex.push_back(place);
  }
  std::array<std::map<uint32_t, uint8_t>, 3> setIds;  // by the set's places as bits
  std::map<std::array<uint8_t, 3>, std::vector<uint16_t>> groups;
  for (size_t c = 0; c < candidates.size(); ++c) {
    std::array<uint8_t, 3> sets{};
    for (size_t ch = 0; ch < 3; ++ch) {
      uint32_t places = 0;
      for (const uint16_t colour : candidates[c].colours) places |= uint32_t(1) << channelIndex[colour][ch];
      const auto [it, added] = setIds[ch].try_emplace(places, uint8_t(levelSets[ch].size()));
      if (added) {
        std::vector<uint8_t> levels;
        for (uint8_t v = 0; v < 32; ++v)
          if (places >> v & 1) levels.push_back(v);
        levelSets[ch].push_back(levels);
      }
      sets[ch] = it->second;
    }
    groups[sets].push_back(uint16_t(c));
  }
  // In the order of their sets, so that groups of one blue and green set
  // follow each other, and pairs of one blue set.
  for (const auto& [sets, members] : groups) {
    const bool newBlue = levelSetBlues.empty() || levelSetBlues.back().blueSet != sets[0];
    if (newBlue) levelSetBlues.push_back({sets[0], uint16_t(levelSetPairs.size()), 0});
    if (newBlue || levelSetPairs.back().greenSet != sets[1]) {
      levelSetPairs.push_back({sets[1], uint16_t(levelSetGroups.size()), 0});
      ++levelSetBlues.back().count;
    }
    ++levelSetPairs.back().count;
    levelSetGroups.push_back({sets[2], uint16_t(byLevelSets.size()), uint16_t(members.size())});
    byLevelSets.insert(byLevelSets.end(), members.begin(), members.end());
  }
}

template struct TargetCatalogue<GigaScreenMetric>;
template struct TargetCatalogue<DoubleMultiColorMetric>;

}  // namespace tavlin
