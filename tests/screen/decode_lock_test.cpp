// Whole-output lock of the preview decoding: hashes recorded from the decoder
// before frames and renderers shared its code. Never change them to make a
// test pass.
#include <gtest/gtest.h>

#include "screen/screen_decode.h"
#include "support/bitmap_hash.h"

namespace tavlin {
namespace {

TEST(DecodeLock, PreviewOfNoiseInEveryMode) {
  struct Case {
    ScreenMode mode;
    int size;
    uint64_t hash;
  };
  const Case cases[] = {
      {ScreenMode::Normal, 6912, 0x3767c51dfc2159fcull},
      {ScreenMode::MultiColor, 12288, 0x882fdee62c00c7d2ull},
      {ScreenMode::GigaScreen, 13824, 0xd91c4f3ec88b73daull},
      {ScreenMode::DoubleMultiColor, 24576, 0xa463eede650c8bf1ull},
      {ScreenMode::ThreeColor, 18432, 0x0b721a7f6c7efb53ull},
      {ScreenMode::ThreeColor, 18431, 0x501e22184c9edeb4ull},  // blue plane one byte short
      {ScreenMode::GigaScreen, 9000, 0x8d47f9a6c0067141ull},   // second screen partly missing
  };
  for (const Case& c : cases) {
    const uint64_t h = test::HashBitmap(DecodeScreen(c.mode, test::NoiseBytes(c.size, 0x2545F491u + uint32_t(c.size))));
    EXPECT_EQ(h, c.hash) << ModeInfo(c.mode).name << " " << c.size;
  }
}

}  // namespace
}  // namespace tavlin
