#include <gtest/gtest.h>

#include "convert/colour_science.h"
#include "convert/fine_ciede.h"

namespace tavlin::fine {
namespace {

double Priced(const Lab& picture, const Lab& screen) { return CiedeDistance(CiedeReferenceOf(picture), screen); }

// Where the hue-dependent terms it leaves out vanish (no hue difference), it
// is CIEDE2000: lightness, chroma and the a' scaling at every chroma.
TEST(FineCiede, IsCiede2000WhereTheHuesAgree) {
  const struct {
    Lab picture, screen;
  } kCases[] = {
      {{50, 0, 0}, {62, 0, 0}},            // greys, lightness alone
      {{12, 0, 0}, {90, 0, 0}},            // far from L 50
      {{50, 0, 0}, {55, 6, -8}},           // a grey and a colour
      {{40, 10, 5}, {60, 30, 15}},         // one hue, low chroma
      {{70, -20, 60}, {65, -30, 90}},      // one hue, high chroma
      {{30, 2, 3}, {30, 20, 30}},          // across the chroma of 25
      {{80, 40, -60}, {20, 4, -6}},
  };
  for (const auto& c : kCases) {
    EXPECT_NEAR(Priced(c.picture, c.screen), Ciede2000(c.picture, c.screen), 1e-9);
    EXPECT_NEAR(Priced(c.screen, c.picture), Ciede2000(c.picture, c.screen), 1e-9);
  }
  EXPECT_EQ(Priced({45, 12, -7}, {45, 12, -7}), 0);
}

// A hue difference is weighed as CIEDE2000 weighs it but for its T factor
// (0.6 to 1.4 over the hues) and the blue region's rotation.
TEST(FineCiede, WeighsHueDifferencesNearCiede2000) {
  const Lab kPairs[][2] = {{{60, 30, 20}, {60, 20, 30}}, {{50, -40, 10}, {55, -10, 40}},
                           {{40, 10, -50}, {40, -10, -50}}, {{70, 5, 5}, {70, -5, 5}}};
  for (const auto& p : kPairs) {
    const double ours = Priced(p[0], p[1]), theirs = Ciede2000(p[0], p[1]);
    EXPECT_GT(ours, 0.6 * theirs);
    EXPECT_LT(ours, 1.4 * theirs);
  }
}

TEST(FineCiede, FastCieLabFollowsToCieLab) {
  for (const Linear c : {Linear{0, 0, 0}, Linear{1, 1, 1}, Linear{0.002, 0.001, 0.004}, Linear{0.8, 0.3, 0.05},
                         Linear{0.1, 0.6, 0.9}, Linear{1.2, -0.1, 0.5}}) {
    const Lab fast = FastCieLab(c), exact = ToCieLab(c);
    EXPECT_NEAR(fast.l, exact.l, 2e-3);
    EXPECT_NEAR(fast.a, exact.a, 2e-3);
    EXPECT_NEAR(fast.b, exact.b, 2e-3);
  }
}

}  // namespace
}  // namespace tavlin::fine
