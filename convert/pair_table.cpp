#include "convert/pair_table.h"

#include <algorithm>
#include <vector>

namespace tavlin {

namespace {

// Tried first: the pairs that suit the most pictures, so that a cheap best
// cost is known early.
constexpr std::array<PairEntry, kPairTableHeadSize> kHead = {{
    {4, 7, 4, 6},     {8, 15, 8, 15},   {0, 4, 0, 2},     {0, 7, 0, 6},     {0, 6, 0, 5},     {0, 7, 0, 4},
    {0, 4, 0, 1},     {0, 6, 0, 4},     {0, 4, 0, 3},     {0, 6, 0, 1},     {8, 15, 8, 14},   {2, 7, 2, 4},
    {0, 6, 0, 3},     {0, 7, 0, 2},     {0, 6, 0, 2},     {0, 5, 0, 2},     {2, 6, 2, 5},     {0, 7, 0, 5},
    {0, 6, 2, 5},     {6, 7, 6, 7},     {2, 7, 2, 6},     {1, 6, 1, 4},     {3, 6, 3, 4},     {0, 7, 0, 3},
    {2, 6, 2, 4},     {0, 4, 1, 2},     {8, 15, 8, 12},   {0, 7, 0, 7},     {0, 5, 0, 3},     {2, 7, 2, 5},
    {0, 2, 0, 1},     {0, 7, 2, 6},     {0, 4, 2, 3},     {14, 15, 14, 15}, {8, 14, 8, 11},   {8, 12, 8, 10},
    {0, 6, 0, 6},     {0, 4, 1, 3},     {0, 1, 0, 1},     {8, 14, 8, 10},   {8, 15, 8, 13},   {8, 14, 8, 9},
    {0, 7, 0, 1},     {3, 7, 3, 5},     {2, 6, 2, 3},     {8, 15, 8, 10},   {8, 14, 8, 13},   {12, 15, 12, 14},
    {1, 7, 1, 4},     {1, 7, 1, 3},     {1, 5, 1, 3},     {0, 3, 0, 1},     {1, 6, 1, 3},     {1, 6, 1, 2},
    {1, 7, 1, 2},     {3, 7, 3, 4},     {8, 15, 8, 9},    {0, 3, 0, 2},     {10, 15, 10, 14}, {2, 5, 2, 3},
    {8, 14, 8, 14},   {8, 15, 8, 11},   {2, 7, 2, 3},     {1, 5, 1, 2},     {10, 14, 10, 11}, {9, 15, 9, 13},
    {8, 13, 8, 10},   {10, 13, 10, 11}, {10, 14, 10, 13}, {10, 15, 10, 12}, {11, 15, 11, 14}, {8, 12, 8, 11},
    {1, 7, 1, 6},     {2, 4, 2, 3},     {8, 13, 8, 11},   {0, 6, 1, 2},     {2, 4, 2, 4},     {10, 15, 10, 13},
    {9, 15, 10, 13},  {10, 15, 10, 15}, {8, 14, 8, 12},   {0, 4, 0, 4},     {8, 12, 8, 12},   {0, 5, 0, 4},
    {9, 14, 9, 10},   {3, 7, 3, 6},     {0, 5, 0, 1},     {8, 12, 8, 9},    {8, 13, 8, 9},    {8, 13, 8, 13},
    {13, 15, 13, 15}, {4, 7, 4, 5},     {1, 7, 1, 5},     {13, 15, 13, 14}, {0, 2, 0, 2},     {0, 5, 0, 5},
    {1, 5, 3, 7},     {10, 13, 10, 13}, {0, 7, 1, 5},     {1, 5, 2, 5},     {1, 5, 1, 4},     {0, 5, 3, 5},
    {8, 13, 8, 12},   {10, 15, 11, 15}, {10, 14, 11, 15}, {2, 6, 2, 6},     {3, 6, 3, 5},     {8, 10, 8, 10},
    {10, 14, 10, 14}, {9, 15, 11, 15},  {9, 15, 9, 14},   {9, 13, 9, 11},   {11, 15, 11, 13}, {10, 14, 10, 15},
    {5, 7, 5, 6},     {0, 7, 1, 4},     {0, 6, 1, 5},     {1, 4, 1, 3},     {9, 15, 9, 12},   {12, 15, 12, 15},
    {12, 14, 12, 13}, {1, 4, 1, 2},     {10, 14, 10, 12}, {4, 5, 4, 5},     {2, 5, 2, 4},     {1, 6, 1, 5},
}};

constexpr bool Bright(int colour) { return colour >= 8; }

constexpr bool IsMember(int ink1, int paper1, int ink2, int paper2) {
  return ink1 < paper1 && Bright(ink1) == Bright(paper1) && ink2 < paper2 && Bright(ink2) == Bright(paper2) &&
         ink1 <= ink2;
}

// 0 both screens normal, 1 screen 1 normal and screen 2 bright, 2 both bright.
constexpr int Group(int ink1, int ink2) { return int(Bright(ink1)) + int(Bright(ink2)); }

std::array<PairEntry, kPairTableSize> BuildPairTable() {
  std::array<PairEntry, kPairTableSize> table{};
  std::copy(kHead.begin(), kHead.end(), table.begin());
  int next = kPairTableHeadSize;
  for (int group = 0; group < 3; ++group)
    for (int ink1 = 0; ink1 < 16; ++ink1)
      for (int paper1 = 0; paper1 < 16; ++paper1)
        for (int ink2 = 0; ink2 < 16; ++ink2)
          for (int paper2 = 0; paper2 < 16; ++paper2) {
            if (!IsMember(ink1, paper1, ink2, paper2) || Group(ink1, ink2) != group) continue;
            const PairEntry entry{uint8_t(ink1), uint8_t(paper1), uint8_t(ink2), uint8_t(paper2)};
            if (std::find(kHead.begin(), kHead.end(), entry) == kHead.end()) table[size_t(next++)] = entry;
          }
  return table;
}

constexpr size_t Key(PairEntry e) {
  return size_t(e.ink1) << 12 | size_t(e.paper1) << 8 | size_t(e.ink2) << 4 | e.paper2;
}

}  // namespace

const std::array<PairEntry, kPairTableSize>& PairTable() {
  static const std::array<PairEntry, kPairTableSize> table = BuildPairTable();
  return table;
}

int PairTableIndex(PairEntry entry) {
  static const std::vector<int16_t> indices = [] {
    std::vector<int16_t> all(size_t(1) << 16, -1);
    for (int i = 0; i < kPairTableSize; ++i) all[Key(PairTable()[size_t(i)])] = int16_t(i);
    return all;
  }();
  if (entry.ink1 > 15 || entry.paper1 > 15 || entry.ink2 > 15 || entry.paper2 > 15) return -1;
  return indices[Key(entry)];
}

}  // namespace tavlin
