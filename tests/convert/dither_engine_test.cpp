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
  const MonochromeLookup lookup;
  DitherEngine engine(DitherMode::Nearest, 3, lookup);
  LookupColour chosen;
  EXPECT_EQ(engine.ditherPixel({200, 200, 200}, chosen), 1);
  EXPECT_EQ(chosen.green, 255);
  EXPECT_EQ(engine.column(), 1);
  engine.nextRow();
  EXPECT_EQ(engine.column(), 2);
  EXPECT_EQ(engine.direction(), -1);
  EXPECT_EQ(engine.ditherPixel({127, 127, 127}, chosen), 0);
  EXPECT_EQ(engine.column(), 1);
  engine.nextRow();
  EXPECT_EQ(engine.column(), 0);
  EXPECT_EQ(engine.direction(), 1);
}

// Red when red >= 128, else green when green >= 100, else black: grey input can
// come out in a colour, so the channels' errors part ways.
class RedGreenLookup final : public ColourLookup {
 public:
  RedGreenLookup() : ColourLookup(3) {}
  int matchColor(const LookupColour& colour, LookupColour& chosen) const override {
    if (colour.red >= 128) return chosen = {255, 0, 0}, 1;
    if (colour.green >= 100) return chosen = {0, 255, 0}, 2;
    return chosen = {0, 0, 0}, 0;
  }
};

// The serpentine frame over rows of greys; each row as its palette indexes.
template <class Lookup>
std::vector<std::string> Scan(DitherEngine<Lookup>& engine, const std::vector<std::vector<LookupColour>>& rows) {
  std::vector<std::string> out;
  for (const auto& row : rows) {
    std::string indexes(row.size(), '?');
    while (engine.column() >= 0 && engine.column() < int32_t(row.size())) {
      const int32_t x = engine.column();
      LookupColour chosen;
      indexes[size_t(x)] = char('0' + engine.ditherPixel(row[size_t(x)], chosen));
    }
    out.push_back(indexes);
    engine.nextRow();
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
  DitherEngine floyd(DitherMode::FloydSteinberg, 6, lookup);
  EXPECT_EQ(Scan(floyd, GreyRows()), (std::vector<std::string>{"212121", "212102", "012121", "212112"}));
  DitherEngine stucki(DitherMode::Stucki, 6, lookup);
  EXPECT_EQ(Scan(stucki, GreyRows()), (std::vector<std::string>{"210121", "212102", "012121", "212121"}));
}

TEST(DitherEngine, ChannelsPartAtTheFirstColouredPixel) {
  std::vector<std::vector<LookupColour>> rows = GreyRows();
  rows[2][3] = {200, 40, 90};
  const MonochromeLookup lookup;
  DitherEngine floyd(DitherMode::FloydSteinberg, 6, lookup);
  EXPECT_EQ(Scan(floyd, rows), (std::vector<std::string>{"010101", "010100", "010101", "010100"}));
  DitherEngine stucki(DitherMode::Stucki, 6, lookup);
  EXPECT_EQ(Scan(stucki, rows), (std::vector<std::string>{"010101", "010100", "010001", "101101"}));
}

}  // namespace
}  // namespace tavlin
