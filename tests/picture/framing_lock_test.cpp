// Whole-output locks of fitting: a portrait and a landscape picture fitted with
// every framing at every buffer depth, each result pinned by a hash recorded
// once. The default framing's hashes were recorded before the other framings
// existed, so they also pin that the default fit never moved. Any change to
// the resampler's steps, weights or rounding, or to a placement, moves a hash.
// The stored values are never changed to make a test pass.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "picture/fit.h"
#include "picture/loader/picture_loader.h"
#include "picture_test_util.h"
#include "support/fnv1a.h"

namespace tavlin {
namespace {

struct Lock {
  const char* picture;
  const char* framing;
  int depth;
  uint64_t hash;
};

// 60x100: width and fill 256x427 cut at top and bottom, whole 115x192.
// 300x72: width and whole 256x61 on black, fill 800x192 cut at the sides.
constexpr Lock kLocks[] = {
    {"framing-portrait.png", "width", 16, 0x288f510bfac09ed1u},
    {"framing-portrait.png", "width", 24, 0x15b227caed90da5au},
    {"framing-portrait.png", "width", 32, 0x15b227caed90da5au},
    {"framing-portrait.png", "whole", 16, 0xb4c22e56e9f04945u},
    {"framing-portrait.png", "whole", 24, 0xc2c0756cdd441a96u},
    {"framing-portrait.png", "whole", 32, 0xc2c0756cdd441a96u},
    {"framing-portrait.png", "fill", 16, 0x288f510bfac09ed1u},
    {"framing-portrait.png", "fill", 24, 0x15b227caed90da5au},
    {"framing-portrait.png", "fill", 32, 0x15b227caed90da5au},
    {"framing-portrait.png", "fill at 0,201", 16, 0xccdacfda41848548u},
    {"framing-portrait.png", "fill at 0,201", 24, 0x3b9d72367c3512edu},
    {"framing-portrait.png", "fill at 0,201", 32, 0x3b9d72367c3512edu},
    {"framing-landscape.png", "width", 16, 0x67c6137a1748af12u},
    {"framing-landscape.png", "width", 24, 0x3f3a9b138a734b5cu},
    {"framing-landscape.png", "width", 32, 0x3f3a9b138a734b5cu},
    {"framing-landscape.png", "whole", 16, 0x67c6137a1748af12u},
    {"framing-landscape.png", "whole", 24, 0x3f3a9b138a734b5cu},
    {"framing-landscape.png", "whole", 32, 0x3f3a9b138a734b5cu},
    {"framing-landscape.png", "fill", 16, 0x4609185f9c283409u},
    {"framing-landscape.png", "fill", 24, 0x7fb1ff35b53b30dbu},
    {"framing-landscape.png", "fill", 32, 0x7fb1ff35b53b30dbu},
    {"framing-landscape.png", "fill at 411,0", 16, 0xdcf23318422f1bf3u},
    {"framing-landscape.png", "fill at 411,0", 24, 0x79ee2a198e1e58a2u},
    {"framing-landscape.png", "fill at 411,0", 32, 0x79ee2a198e1e58a2u},
};

FitOptions Options(const std::string& framing) {
  if (framing == "width") return {};
  if (framing == "whole") return {Framing::Whole, {}};
  if (framing == "fill") return {Framing::Fill, {}};
  if (framing == "fill at 0,201") return {Framing::Fill, FillOffset{0, 201}};
  if (framing == "fill at 411,0") return {Framing::Fill, FillOffset{411, 0}};
  ADD_FAILURE() << "no framing " << framing;
  return {};
}

TEST(FramingLock, FittedPicturesKeepTheirRecordedHashes) {
  for (const Lock& lock : kLocks) {
    if (!BuildReads(lock.picture)) GTEST_SKIP() << "this build reads no PNG";
    const Bitmap decoded = LoadPicture(PictureFile(lock.picture)).picture;
    const uint64_t hash = test::HashBitmap(FitPicture(decoded, lock.depth, Options(lock.framing)));
    EXPECT_EQ(hash, lock.hash) << lock.picture << ", " << lock.framing << " at " << lock.depth << " bits";
    if (hash != lock.hash)
      std::printf("    {\"%s\", \"%s\", %d, 0x%016" PRIx64 "u},\n", lock.picture, lock.framing, lock.depth, hash);
  }
}

}  // namespace
}  // namespace tavlin
