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
    default:  // the fine method converts the five pages' modes only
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
    {"sample", "mcx", "default", 0x242f07c1c4ca2905u, 0x0d30375885f5e174u},
    {"sample", "mcx", "value blend", 0x95037525ae924983u, 0xb5d37a1a54852cf4u},
    {"sample", "mcx", "flicker 0", 0x08ee6e0d89ff87a0u, 0x5a3f411f5583428du},
    {"sample", "mcx", "flicker 100", 0x45b8f8cbb6344cd2u, 0x9039afbb3cedf52fu},
    {"sample", "mc", "default", 0x71ea3a0adac63bb1u, 0xd3ce85cdf27861aau},
    {"sample", "mc", "jarvis", 0x42a71049e4e6a552u, 0x063ffa9d1f39ec4cu},
    {"sample", "gs", "default", 0xdd767067153a2b7au, 0xb4a34ecdd2175da9u},
    {"sample", "gs", "value blend", 0xdc474469a13990bfu, 0xf7a1ecb9b8e0391eu},
    {"sample", "gs", "flicker 0", 0xa01e891eb77a2fa0u, 0xd8760b5dc8420341u},
    {"sample", "gs", "flicker 100", 0xfed0b86092881ddau, 0xa0f0b17df2df6dfdu},
    {"sample", "ns", "default", 0x80765d8ac6f04afbu, 0xbf5851e443630c3au},
    {"sample", "ns", "atkinson", 0x9f1047bfa3e5396bu, 0x3bb992bdbccfc096u},
    {"sample", "ns", "bayer8", 0x88673013d982f2bau, 0x8fe9c2718fadbe2eu},
    {"sample", "ns", "strength 50", 0xfb1bd28ac06c5657u, 0x4f919218762284deu},
    {"sample", "ns", "fuse", 0x381ad4cc52e29d0cu, 0x6e693bbca381b5b2u},
    {"portrait", "3c", "default", 0x0d8cdcb17d448ef7u, 0x9636bd2eaf80986au},
    {"portrait", "3c", "stucki", 0xfeae8f7e7a48ce89u, 0xa1deea2bd8e54b4fu},
    {"portrait", "3c", "bayer4", 0x96b696a2a0be9b50u, 0xd3cf600c4cda2cc1u},
    {"portrait", "mcx", "default", 0x6dadcb5392e53021u, 0xbd31560372167a63u},
    {"portrait", "mcx", "value blend", 0xc4063ec715c50f08u, 0x3302df7f8f943306u},
    {"portrait", "mcx", "flicker 0", 0x3cf76f45c1d66e79u, 0xee46c7a703801e82u},
    {"portrait", "mcx", "flicker 100", 0x2e6eca59aa95fa7du, 0xef3f21945fea553eu},
    {"portrait", "mc", "default", 0xa46e563af120e9f5u, 0x569cf2a0e4f172f4u},
    {"portrait", "mc", "jarvis", 0x084537acf48af778u, 0xc05e7e342480fc18u},
    {"portrait", "gs", "default", 0xe9d8376521145dabu, 0xf7aa813dcca570cbu},
    {"portrait", "gs", "value blend", 0x43fed62d061a5118u, 0xb0e0994bd5e026e4u},
    {"portrait", "gs", "flicker 0", 0x535720bc4406d89au, 0x6002d82b78927fd8u},
    {"portrait", "gs", "flicker 100", 0xd52ac45ee4196d49u, 0x246549f08917f90fu},
    {"portrait", "ns", "default", 0xd07e68a58da9fb43u, 0x01441bb95dbec082u},
    {"portrait", "ns", "atkinson", 0x609fc6a6cc08b843u, 0x92524eb4bca8171cu},
    {"portrait", "ns", "bayer8", 0x4ee422926aada1fau, 0x20dbed46724c331au},
    {"portrait", "ns", "strength 50", 0xa53307cdb90d85d9u, 0xcb13da9584b6c84eu},
    {"portrait", "ns", "fuse", 0x6eb910f90327b1efu, 0xca9054f109aee7ceu},
    {"still-life", "3c", "default", 0x497147abfb6555ebu, 0x0483d83415c13e13u},
    {"still-life", "3c", "stucki", 0x94081d4f1809cf24u, 0x7f7ec3bdc38284b0u},
    {"still-life", "3c", "bayer4", 0xdcb6b7d9cf0aa736u, 0xe86e5c5250a5fcbbu},
    {"still-life", "mcx", "default", 0xf63ce9cc8d62ac13u, 0x097d8a30ad588b9bu},
    {"still-life", "mcx", "value blend", 0xa10bacc940aa027cu, 0xddcd744e5b161e79u},
    {"still-life", "mcx", "flicker 0", 0x857417e3b3c10927u, 0xf7b7e81113fccfd9u},
    {"still-life", "mcx", "flicker 100", 0xe8756e08ad87d24du, 0x045244ca7f6baffdu},
    {"still-life", "mc", "default", 0x4301f214b5bf5643u, 0xc4bf7bc0de3328c4u},
    {"still-life", "mc", "jarvis", 0x5d89f0ccd76edc25u, 0x121365b46e758d50u},
    {"still-life", "gs", "default", 0xf79e96fe49966262u, 0xf02f7cabb8a71835u},
    {"still-life", "gs", "value blend", 0xbdbdd59d81e9e883u, 0xe697a558375b1309u},
    {"still-life", "gs", "flicker 0", 0x5521f9ed4143a36fu, 0x68b6e8fe82a44989u},
    {"still-life", "gs", "flicker 100", 0xeca3665b62c72829u, 0xae7c8332f4f4a044u},
    {"still-life", "ns", "default", 0x8a394217bcd8863du, 0xcd9c9b8c86fa50c4u},
    {"still-life", "ns", "atkinson", 0x12ff6927aa3b1feau, 0xd97083f421f1f202u},
    {"still-life", "ns", "bayer8", 0x84c3efed082427a3u, 0x3b971b37babb9d2cu},
    {"still-life", "ns", "strength 50", 0x5ce76e75c8e2730du, 0x393d80d2e096da4cu},
    {"still-life", "ns", "fuse", 0x474dc782a84215a9u, 0x2ee4a1700898fc26u},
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
