// Whole-output locks of the fine method: every mode and a few settings convert
// fixed pictures to bytes and previews whose hashes were recorded once the
// previews had been looked at. A change to any weight, rounding or rule of the
// method, of its colour science or of a dither moves a hash; the stored values
// are never changed to make a test pass, only re-recorded (and the previews
// looked at again) when the method is meant to change.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "convert/convert.h"
#include "photo_pictures.h"
#include "picture/sample_picture.h"
#include "support/fnv1a.h"

namespace tavlin {
namespace {

struct Setting {
  const char* name;
  std::function<void(FineOptions&)> apply;
};

std::vector<Setting> Settings(ScreenMode mode) {
  std::vector<Setting> settings = {{"default", [](FineOptions&) {}}};
  const auto add = [&](const char* name, std::function<void(FineOptions&)> apply) {
    settings.push_back({name, std::move(apply)});
  };
  switch (mode) {
    case ScreenMode::Normal:
      add("atkinson", [](FineOptions& f) { f.dither = FineDither::Atkinson; });
      add("bayer8", [](FineOptions& f) { f.dither = FineDither::Bayer8; });
      add("strength 50", [](FineOptions& f) { f.strength = 50; });
      add("fuse", [](FineOptions& f) { f.palette = *FindBuiltInPalette("fuse"); });
      break;
    case ScreenMode::GigaScreen:
    case ScreenMode::DoubleMultiColor:
      add("value blend", [](FineOptions& f) { f.blend = BlendModel::Value; });
      add("flicker 0", [](FineOptions& f) { f.flicker = 0; });
      add("flicker 100", [](FineOptions& f) { f.flicker = 100; });
      break;
    case ScreenMode::ThreeColor:
      add("stucki", [](FineOptions& f) { f.dither = FineDither::Stucki; });
      add("bayer4", [](FineOptions& f) { f.dither = FineDither::Bayer4; });
      break;
    case ScreenMode::MultiColor:
      add("jarvis", [](FineOptions& f) { f.dither = FineDither::JarvisJudiceNinke; });
      break;
  }
  return settings;
}

struct Lock {
  const char* picture;
  const char* mode;
  const char* setting;
  uint64_t bytes, preview;
};

// Recorded after looking at the previews of the portrait and the still life.
constexpr Lock kLocks[] = {
    {"sample", "3c", "default", 0x8dfe6fa82dd53212u, 0xc84be3a82a206b00u},
    {"sample", "3c", "stucki", 0xf7cddacf20394f40u, 0x48f91d905cb896b1u},
    {"sample", "3c", "bayer4", 0x8f224b880f43db6du, 0x7db278fe8783fe73u},
    {"sample", "mcx", "default", 0x8b8e0ae4d1f1e115u, 0x3603a72ac7e34008u},
    {"sample", "mcx", "value blend", 0x50d363a16ab3b3bau, 0x03c704ec39432d6bu},
    {"sample", "mcx", "flicker 0", 0xc68042576593f738u, 0xe17177a0fc9ea115u},
    {"sample", "mcx", "flicker 100", 0x0236322debc8091du, 0x79d096536b83ce6du},
    {"sample", "mc", "default", 0x71ea3a0adac63bb1u, 0xd3ce85cdf27861aau},
    {"sample", "mc", "jarvis", 0x42a71049e4e6a552u, 0x063ffa9d1f39ec4cu},
    {"sample", "gs", "default", 0xb2241b9b9efa5adeu, 0x7924a3272b760e14u},
    {"sample", "gs", "value blend", 0xd8ac5b1ca2ceaf2fu, 0x28babc8f11629c49u},
    {"sample", "gs", "flicker 0", 0xc05f090d5eac2910u, 0x5d673f6db07f4e01u},
    {"sample", "gs", "flicker 100", 0xa219b0fc4c10c253u, 0x47b006d337c68a21u},
    {"sample", "ns", "default", 0xa8f25d8581ee2044u, 0x1cc39aa93d840492u},
    {"sample", "ns", "atkinson", 0x43b5fb74145e0defu, 0x6c49d38c558d4168u},
    {"sample", "ns", "bayer8", 0x88673013d982f2bau, 0x8fe9c2718fadbe2eu},
    {"sample", "ns", "strength 50", 0xfb1bd28ac06c5657u, 0x4f919218762284deu},
    {"sample", "ns", "fuse", 0x39752dbab141b5d5u, 0xce1cfecc0ba8e9f6u},
    {"portrait", "3c", "default", 0x0d8cdcb17d448ef7u, 0x9636bd2eaf80986au},
    {"portrait", "3c", "stucki", 0xfeae8f7e7a48ce89u, 0xa1deea2bd8e54b4fu},
    {"portrait", "3c", "bayer4", 0x96b696a2a0be9b50u, 0xd3cf600c4cda2cc1u},
    {"portrait", "mcx", "default", 0xc4e2855ce4aac6d7u, 0x43b89e75c5210922u},
    {"portrait", "mcx", "value blend", 0xbce3202c6409dfefu, 0x704be1a9d87bee3fu},
    {"portrait", "mcx", "flicker 0", 0x421398ee2315a936u, 0xbb7c10e63ce9a600u},
    {"portrait", "mcx", "flicker 100", 0x7c8c37cbff82b46du, 0x449a97ad76571ebfu},
    {"portrait", "mc", "default", 0xa46e563af120e9f5u, 0x569cf2a0e4f172f4u},
    {"portrait", "mc", "jarvis", 0x084537acf48af778u, 0xc05e7e342480fc18u},
    {"portrait", "gs", "default", 0x5bdb0a6ada72c42eu, 0x0ff140498e2fe2adu},
    {"portrait", "gs", "value blend", 0xdd056c64624ff88eu, 0x375b93bd045b7ea7u},
    {"portrait", "gs", "flicker 0", 0xd3dba95a97c7ce51u, 0x70af36aed5b6a9c8u},
    {"portrait", "gs", "flicker 100", 0xcc85439a2c7fc745u, 0xa9d32473e0b602c4u},
    {"portrait", "ns", "default", 0x5405008ea2f5425fu, 0x8155cf0d1679bee6u},
    {"portrait", "ns", "atkinson", 0xbb1c06771d4ba11cu, 0x1a30486b8e1f76dau},
    {"portrait", "ns", "bayer8", 0x4ee422926aada1fau, 0x20dbed46724c331au},
    {"portrait", "ns", "strength 50", 0xa53307cdb90d85d9u, 0xcb13da9584b6c84eu},
    {"portrait", "ns", "fuse", 0xcec70123825034f7u, 0x4359b0012304aa84u},
    {"still-life", "3c", "default", 0x497147abfb6555ebu, 0x0483d83415c13e13u},
    {"still-life", "3c", "stucki", 0x94081d4f1809cf24u, 0x7f7ec3bdc38284b0u},
    {"still-life", "3c", "bayer4", 0xdcb6b7d9cf0aa736u, 0xe86e5c5250a5fcbbu},
    {"still-life", "mcx", "default", 0x7b34465227565bb3u, 0xe425e1e21bf2dc7bu},
    {"still-life", "mcx", "value blend", 0x3e946c02b2532a9fu, 0xac61623a5804468fu},
    {"still-life", "mcx", "flicker 0", 0xbdb268dbf8613bb4u, 0x0b2d7ac08adfc6e9u},
    {"still-life", "mcx", "flicker 100", 0x047351ccedf8059eu, 0xb4dfd8f14541b9eau},
    {"still-life", "mc", "default", 0x4301f214b5bf5643u, 0xc4bf7bc0de3328c4u},
    {"still-life", "mc", "jarvis", 0x5d89f0ccd76edc25u, 0x121365b46e758d50u},
    {"still-life", "gs", "default", 0xf53a31022219db2fu, 0x9aa923a5b8f26f75u},
    {"still-life", "gs", "value blend", 0xc85fd2bbb355de22u, 0x2b407fe811f383c3u},
    {"still-life", "gs", "flicker 0", 0xdeb4ef2c797598e6u, 0x0d34c77c9bdca593u},
    {"still-life", "gs", "flicker 100", 0x953680f1ce100175u, 0x7016b010a7bdf838u},
    {"still-life", "ns", "default", 0x63c27ccc5a339b61u, 0xe65ddab170045df0u},
    {"still-life", "ns", "atkinson", 0x76e1b465ef9c7d46u, 0x4e72cf64452b0ee0u},
    {"still-life", "ns", "bayer8", 0x84c3efed082427a3u, 0x3b971b37babb9d2cu},
    {"still-life", "ns", "strength 50", 0x5ce76e75c8e2730du, 0x393d80d2e096da4cu},
    {"still-life", "ns", "fuse", 0x4118980d547c809fu, 0x76c7251ed1bb45b8u},
};

struct Picture {
  const char* name;
  std::function<Bitmap()> make;
};

const Picture kPictures[] = {{"sample", SamplePicture}, {"portrait", PortraitPicture}, {"still-life", StillLifePicture}};

TEST(FineWholeOutputLock, BytesAndPreviewsAsRecorded) {
  for (const Picture& picture : kPictures) {
    const Bitmap source = picture.make();
    for (const ScreenModeInfo& info : AllScreenModes())
      for (const Setting& setting : Settings(info.mode)) {
        ConvertOptions options;
        options.method = ConvertMethod::Fine;
        setting.apply(options.fine);
        const ConvertResult result = Convert(info.mode, source, options);
        const uint64_t bytes = test::HashBytes(result.list.Data), preview = test::HashBitmap(result.preview);
        char line[200];
        std::snprintf(line, sizeof line, "{\"%s\", \"%s\", \"%s\", 0x%016" PRIx64 "u, 0x%016" PRIx64 "u},",
                      picture.name, std::string(info.name).c_str(), setting.name, bytes, preview);
        const Lock* lock = nullptr;
        for (const Lock& l : kLocks)
          if (picture.name == std::string(l.picture) && info.name == l.mode && setting.name == std::string(l.setting))
            lock = &l;
        if (!lock) {
          ADD_FAILURE() << "no lock recorded; the conversion gives\n" << line;
          continue;
        }
        EXPECT_EQ(bytes, lock->bytes) << "bytes changed; the conversion gives\n" << line;
        EXPECT_EQ(preview, lock->preview) << "preview changed; the conversion gives\n" << line;
      }
  }
}

}  // namespace
}  // namespace tavlin
