// Whole-output lock of the preview decoding: hashes recorded from the decoder
// before frames and renderers shared its code. Never change them to make a
// test pass.
#include <gtest/gtest.h>

#include "screen/screen_decode.h"
#include "support/fnv1a.h"
#include "support/noise_bytes.h"

namespace tavlin {
namespace {

TEST(DecodeLock, PreviewOfNoiseInEveryMode) {
  struct Case {
    ScreenMode mode;
    int size;
    uint64_t hash;
  };
  const Case cases[] = {
      {ScreenMode::Normal, 6912, 0x1cd80cb7e4106f1cull},
      {ScreenMode::MultiColor, 12288, 0xd37edd8754d923b2ull},
      {ScreenMode::GigaScreen, 13824, 0x10569b988ec9967aull},
      {ScreenMode::DoubleMultiColor, 24576, 0x37fd44ec83cad311ull},
      {ScreenMode::ThreeColor, 18432, 0x131c3809b2363a73ull},
      {ScreenMode::ThreeColor, 18431, 0x70b33fbc09307d94ull},  // blue plane one byte short
      {ScreenMode::GigaScreen, 9000, 0x69e3329787aafde1ull},   // second screen partly missing
  };
  for (const Case& c : cases) {
    const uint64_t h = test::HashBitmap(DecodeScreen(c.mode, test::NoiseBytes(c.size, 0x2545F491u + uint32_t(c.size))));
    EXPECT_EQ(h, c.hash) << ModeInfo(c.mode).name << " " << c.size;
  }
}

}  // namespace
}  // namespace tavlin
