#pragma once
// The distinct target colours of a two-screen converter and the pair table
// entries that bring a new set of them. An entry whose set of targets equals
// an earlier entry's costs exactly the same in every cell, so it can never be
// strictly cheaper: the filtered search leaves it out.
#include <array>
#include <cstdint>
#include <vector>

#include "convert/two_screen_cost.h"

namespace tavlin {

template <class Metric>
struct TargetCatalogue {
  static constexpr int K = Metric::kTargets;
  using Colours = std::array<uint16_t, K>;  // into `colours`
  struct Candidate {
    int index;  // into PairTable()
    Colours colours;
  };

  // Built once per converter, on first use.
  static const TargetCatalogue& Get();

  std::vector<TargetColour> colours;
  std::vector<Colours> entryTargets;                  // per table entry
  std::vector<Candidate> candidates;                  // table order
  std::array<std::vector<uint8_t>, 3> channelValues;  // distinct blue, green, red levels
  std::vector<std::array<uint8_t, 3>> channelIndex;   // per colour: its place in channelValues

  // A channel-by-channel lower bound of a candidate's cost: per channel, the
  // distinct sets of levels a candidate's targets take (places in
  // channelValues); the candidates grouped by their three sets, the groups
  // by their blue and green sets, those by their blue set.
  struct LevelSetGroup {
    uint8_t redSet;        // into levelSets[2]
    uint16_t first, count;  // into byLevelSets
  };
  struct LevelSetPair {
    uint8_t greenSet;       // into levelSets[1]
    uint16_t first, count;  // into levelSetGroups
  };
  struct LevelSetBlue {
    uint8_t blueSet;        // into levelSets[0]
    uint16_t first, count;  // into levelSetPairs
  };
  std::array<std::vector<std::vector<uint8_t>>, 3> levelSets;
  std::vector<LevelSetBlue> levelSetBlues;
  std::vector<LevelSetPair> levelSetPairs;
  std::vector<LevelSetGroup> levelSetGroups;
  std::vector<uint16_t> byLevelSets;  // places in `candidates`, group by group

 private:
  TargetCatalogue();
};

extern template struct TargetCatalogue<GigaScreenMetric>;
extern template struct TargetCatalogue<DoubleMultiColorMetric>;

}  // namespace tavlin
