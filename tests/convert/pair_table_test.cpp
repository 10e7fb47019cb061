#include "convert/pair_table.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "convert/two_screen_cost.h"

namespace tavlin {
namespace {

auto Key(PairEntry e) { return std::make_tuple(e.ink1, e.paper1, e.ink2, e.paper2); }

// 0 both normal, 1 screen 1 normal and screen 2 bright, 2 both bright.
int Group(PairEntry e) { return (e.ink1 >= 8) + (e.ink2 >= 8); }

bool IsMember(PairEntry e) {
  const bool sameBrightness1 = (e.ink1 >= 8) == (e.paper1 >= 8);
  const bool sameBrightness2 = (e.ink2 >= 8) == (e.paper2 >= 8);
  return e.ink1 < e.paper1 && sameBrightness1 && e.ink2 < e.paper2 && sameBrightness2 && e.ink1 <= e.ink2 &&
         e.paper2 < 16;
}

TEST(PairTable, EntriesAtTheFixedIndices) {
  const auto& table = PairTable();
  ASSERT_EQ(table.size(), 1708u);
  const std::pair<int, PairEntry> expected[] = {
      {0, {4, 7, 4, 6}},        {1, {8, 15, 8, 15}}, {3, {0, 7, 0, 6}},      {33, {14, 15, 14, 15}},
      {78, {9, 15, 10, 13}},    {125, {1, 6, 1, 5}}, {126, {0, 1, 0, 2}},    {248, {0, 6, 0, 7}},
      {512, {5, 7, 6, 7}},      {513, {0, 1, 8, 9}}, {1296, {6, 7, 14, 15}}, {1297, {8, 9, 8, 9}},
      {1707, {13, 15, 14, 15}},
  };
  for (const auto& [index, entry] : expected) EXPECT_EQ(Key(table[size_t(index)]), Key(entry)) << "index " << index;
}

TEST(PairTable, HoldsEveryMemberOnceInGroupOrder) {
  const auto& table = PairTable();
  std::set<std::tuple<uint8_t, uint8_t, uint8_t, uint8_t>> seen;
  int groupCount[3] = {0, 0, 0};
  for (const PairEntry& e : table) {
    EXPECT_TRUE(IsMember(e)) << int(e.ink1) << " " << int(e.paper1) << " " << int(e.ink2) << " " << int(e.paper2);
    EXPECT_TRUE(seen.insert(Key(e)).second) << "duplicate";
    ++groupCount[Group(e)];
  }
  EXPECT_EQ(groupCount[0], 462);
  EXPECT_EQ(groupCount[1], 784);
  EXPECT_EQ(groupCount[2], 462);

  // The head: 75 both-normal and 51 both-bright entries, none of them mixed.
  int headNormal = 0, headBright = 0;
  for (int i = 0; i < kPairTableHeadSize; ++i) {
    const int group = Group(table[size_t(i)]);
    EXPECT_NE(group, 1) << "index " << i;
    (group == 0 ? headNormal : headBright) += 1;
  }
  EXPECT_EQ(headNormal, 75);
  EXPECT_EQ(headBright, 51);

  // After the head, each group in ascending order: 387, 784 and 411 entries.
  const std::tuple<int, int, int> tails[] = {{126, 513, 0}, {513, 1297, 1}, {1297, 1708, 2}};
  for (const auto& [first, end, group] : tails)
    for (int i = first; i < end; ++i) {
      EXPECT_EQ(Group(table[size_t(i)]), group) << "index " << i;
      if (i > first) {
        EXPECT_LT(Key(table[size_t(i - 1)]), Key(table[size_t(i)])) << "index " << i;
      }
    }
}

TEST(PairTable, IndexOfAnEntry) {
  const auto& table = PairTable();
  for (int i = 0; i < kPairTableSize; ++i) ASSERT_EQ(PairTableIndex(table[size_t(i)]), i);
  EXPECT_EQ(PairTableIndex(PairFromAttributes(kStartAttr1, kStartAttr2)), 685);
  EXPECT_EQ(PairTableIndex({7, 0, 7, 0}), -1);   // ink above paper
  EXPECT_EQ(PairTableIndex({8, 15, 0, 7}), -1);  // screen 1 bright, screen 2 not
  EXPECT_EQ(PairTableIndex({0, 16, 0, 7}), -1);  // no such colour
}

}  // namespace
}  // namespace tavlin
