#include "convert/dither_engine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>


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
  TDitherEngine engine(DitherMode::Nearest, 3, lookup);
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

// Red when red >= 128, else green when green >= 100, else black: grey input can
// come out in a colour, so the channels' errors part ways.
class RedGreenLookup final : public TColorLookup {
 public:
  RedGreenLookup() : TColorLookup(3) {}
  int MatchColor(const LookupColour& colour, LookupColour& chosen) const override {
    if (colour.red >= 128) return chosen = {255, 0, 0}, 1;
    if (colour.green >= 100) return chosen = {0, 255, 0}, 2;
    return chosen = {0, 0, 0}, 0;
  }
};

// The serpentine frame over rows of greys; each row as its palette indexes.
template <class Lookup>
std::vector<std::string> Scan(TDitherEngine<Lookup>& engine, const std::vector<std::vector<LookupColour>>& rows) {
  std::vector<std::string> out;
  for (const auto& row : rows) {
    std::string indexes(row.size(), '?');
    while (engine.Column() >= 0 && engine.Column() < int32_t(row.size())) {
      const int32_t x = engine.Column();
      LookupColour chosen;
      indexes[size_t(x)] = char('0' + engine.DitherPixel(row[size_t(x)], chosen));
    }
    out.push_back(indexes);
    engine.NextRow();
  }
  return out;
}

std::vector<std::vector<LookupColour>> GreyRows() {
  std::vector<LookupColour> row;
  for (const int32_t v : {100, 140, 90, 200, 60, 130}) row.push_back({v, v, v});
  return {row, row, row, row};
}

TEST(DitherEngine, ChannelsPartWhenAGreyMapsToAColour) {
  const RedGreenLookup lookup;
  TDitherEngine floyd(DitherMode::FloydSteinberg, 6, lookup);
  EXPECT_EQ(Scan(floyd, GreyRows()), (std::vector<std::string>{"212121", "212102", "012121", "212112"}));
  TDitherEngine stucki(DitherMode::Stucki, 6, lookup);
  EXPECT_EQ(Scan(stucki, GreyRows()), (std::vector<std::string>{"210121", "212102", "012121", "212121"}));
}

TEST(DitherEngine, ChannelsPartAtTheFirstColouredPixel) {
  std::vector<std::vector<LookupColour>> rows = GreyRows();
  rows[2][3] = {200, 40, 90};
  const TMonochromeLookup lookup;
  TDitherEngine floyd(DitherMode::FloydSteinberg, 6, lookup);
  EXPECT_EQ(Scan(floyd, rows), (std::vector<std::string>{"010101", "010100", "010101", "010100"}));
  TDitherEngine stucki(DitherMode::Stucki, 6, lookup);
  EXPECT_EQ(Scan(stucki, rows), (std::vector<std::string>{"010101", "010100", "010001", "101101"}));
}

}  // namespace
}  // namespace tavlin
