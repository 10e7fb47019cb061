#include "convert/dither_engine.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavlin {
namespace {

TEST(TruncatingDivider, MatchesDivisionOverEveryAccumulatorSum) {
  for (const int32_t divisor : {1, 16, 42, 48, 4096}) {
    const TruncatingDivider divide(divisor);
    const int32_t bound = 256 * divisor;
    for (int32_t n = -bound; n <= bound; ++n) ASSERT_EQ(divide(n), n / divisor) << n << " / " << divisor;
  }
  EXPECT_THROW(TruncatingDivider(0), std::invalid_argument);
}

TEST(DitherEngine, SerpentineColumns) {
  const TMonochromeLookup lookup;
  TDitherEngine engine(3, lookup);
  LookupColour chosen;
  EXPECT_EQ(engine.DitherPixel({200, 200, 200}, chosen), 1);
  EXPECT_EQ(chosen.green, 255);
  EXPECT_EQ(engine.Column(), 1);
  engine.NextRow();
  EXPECT_EQ(engine.Column(), 2);
  EXPECT_EQ(engine.Direction(), -1);
  EXPECT_EQ(engine.DitherPixel({127, 127, 127}, chosen), 0);
  EXPECT_EQ(engine.Column(), 1);
  engine.NextRow();
  EXPECT_EQ(engine.Column(), 0);
  EXPECT_EQ(engine.Direction(), 1);
}

}  // namespace
}  // namespace tavlin
