// Whole-output locks of the fine method: every mode and a few settings convert
// fixed pictures to bytes and previews whose hashes were recorded once the
// previews had been looked at. A change to any weight, rounding or rule of the
// method, of its colour science or of a dither moves a hash; the stored values
// are never changed to make a test pass, only re-recorded (and the previews
// looked at again) when the method is meant to change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "convert/convert.h"
#include "lock_table.h"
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
      add("blue noise", [](FineOptions& f) { f.dither = FineDither::BlueNoise; });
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
      add("blue noise", [](FineOptions& f) { f.dither = FineDither::BlueNoise; });
      break;
    case ScreenMode::MultiColor:
      add("jarvis", [](FineOptions& f) { f.dither = FineDither::JarvisJudiceNinke; });
      break;
    default:  // the fine method converts the five pages' modes only
      break;
  }
  return settings;
}

using test::Lock;

// Recorded after looking at the previews of the portrait and the still life.
constexpr Lock kLocks[] = {
    {"sample", "3c", "default", 0x00f7cd6218507f27u, 0xd23889564034e83au},
    {"sample", "3c", "blue noise", 0xd66825497a72e8f8u, 0xf86f7ad98842f8dcu},
    {"sample", "3c", "stucki", 0xbe56aae7c2a0cd01u, 0x76784bff1facc864u},
    {"sample", "3c", "bayer4", 0x8f224b880f43db6du, 0x7db278fe8783fe73u},
    {"sample", "mcx", "default", 0x208a2c6c98f63a0eu, 0x49cc13e84cda5ccdu},
    {"sample", "mcx", "value blend", 0xcad8e8031a5c643du, 0x8284190c8c509b51u},
    {"sample", "mcx", "flicker 0", 0x1496e02476e4020cu, 0x8acf705ae10d5969u},
    {"sample", "mcx", "flicker 100", 0x9144d2ab3dad7b35u, 0x2f9040e2d63b6802u},
    {"sample", "mc", "default", 0xad72f412531ea175u, 0xce42d785e29803e4u},
    {"sample", "mc", "jarvis", 0xccf18a43ee679da7u, 0xa473b1cbbd41ceb2u},
    {"sample", "gs", "default", 0xb14943883a1f656bu, 0x3aa940ac4937fc04u},
    {"sample", "gs", "value blend", 0x150fab3ad2bef0d2u, 0xeec8539ab85f29ddu},
    {"sample", "gs", "flicker 0", 0xd2266824cb6dce3bu, 0x6f0b1b0f85291b16u},
    {"sample", "gs", "flicker 100", 0x48ec09456ac51a8du, 0xdfca3d037c068268u},
    {"sample", "ns", "default", 0x3c3e50657f9a3627u, 0x10923bce5cc90c0cu},
    {"sample", "ns", "blue noise", 0xc3a5bd92cb22340eu, 0xa8e27e4fc6acdaa4u},
    {"sample", "ns", "atkinson", 0xd60f174c79716db9u, 0xfe73a3e7b9dde9aau},
    {"sample", "ns", "bayer8", 0x48e1e5e74aeb12c2u, 0x5ac03bc92914f9fcu},
    {"sample", "ns", "strength 50", 0xad8ae7f4f3c02afau, 0x73a24f97e11ea77cu},
    {"sample", "ns", "fuse", 0xf60207a06ed1ef19u, 0x81365177da6bc208u},
    {"portrait", "3c", "default", 0xfadc3f9e224cf04au, 0x40dd33892b6e35e3u},
    {"portrait", "3c", "blue noise", 0xe7d693792e7c9396u, 0x64d8da0a4e40f1fau},
    {"portrait", "3c", "stucki", 0x1b0ca03beada1051u, 0x3b22eb65ec501f54u},
    {"portrait", "3c", "bayer4", 0x96b696a2a0be9b50u, 0xd3cf600c4cda2cc1u},
    {"portrait", "mcx", "default", 0xfd8192bbe72c94e7u, 0x030c890cf961bc1du},
    {"portrait", "mcx", "value blend", 0xb459c94beb564937u, 0x72373684cb84887au},
    {"portrait", "mcx", "flicker 0", 0xa61a1a9a2a5e205du, 0x1049a091b9e97f8au},
    {"portrait", "mcx", "flicker 100", 0xe518bb3000722484u, 0x666d268ff4014849u},
    {"portrait", "mc", "default", 0x4ae8f23b7c46752au, 0x5b4b9338b519fc78u},
    {"portrait", "mc", "jarvis", 0xee4576a832e0ba3fu, 0x4182b2375380f5fcu},
    {"portrait", "gs", "default", 0xbb5ccc24b06660afu, 0x87c1cd3a757f39c6u},
    {"portrait", "gs", "value blend", 0xd5173368dd1eca94u, 0xd7af6c2549ab72d8u},
    {"portrait", "gs", "flicker 0", 0xcb39be5b4d53df73u, 0xfcbfaf62c94c79cau},
    {"portrait", "gs", "flicker 100", 0x4282e1731867eae5u, 0x9c54c3077eb79101u},
    {"portrait", "ns", "default", 0x4634c0422053c94cu, 0x87323540808715f2u},
    {"portrait", "ns", "blue noise", 0xd458529236634430u, 0xa93890d16fe51d9eu},
    {"portrait", "ns", "atkinson", 0xc953d29c211f207bu, 0x23de141b68427d72u},
    {"portrait", "ns", "bayer8", 0xa7bf7a9b19c30c7au, 0x2d4e9c30e92c7e40u},
    {"portrait", "ns", "strength 50", 0xf0d610e865a8dbdau, 0xc97389a54208d48eu},
    {"portrait", "ns", "fuse", 0x730cb40e0f147694u, 0xcb60741302e9cf96u},
    {"still-life", "3c", "default", 0x292bdb520d0783c9u, 0x935a31b941a5c7a3u},
    {"still-life", "3c", "blue noise", 0x043f678be86de4ccu, 0x89a12d0fd35200c7u},
    {"still-life", "3c", "stucki", 0x9de2e2dc73bc1a14u, 0xa5388f5772074855u},
    {"still-life", "3c", "bayer4", 0xdcb6b7d9cf0aa736u, 0xe86e5c5250a5fcbbu},
    {"still-life", "mcx", "default", 0x4efaf2b9dbf4a7cfu, 0x3c5e874b223cc616u},
    {"still-life", "mcx", "value blend", 0xb28727cb0cdfd464u, 0x5240b1a3ce4235d3u},
    {"still-life", "mcx", "flicker 0", 0x3e30692a48cf6a44u, 0x9edda8d0c2488599u},
    {"still-life", "mcx", "flicker 100", 0x71ed25a211e49859u, 0xe27ed7ecd46eafa8u},
    {"still-life", "mc", "default", 0x6f57f75ca287f769u, 0x7120ef7b906afa84u},
    {"still-life", "mc", "jarvis", 0x2ddcdbcaf6c99540u, 0xaf534c986ac81b44u},
    {"still-life", "gs", "default", 0x818ad30cff79b47au, 0xd07864a797111dd9u},
    {"still-life", "gs", "value blend", 0xfb06e92c6973cac9u, 0x5292a44743b3ac22u},
    {"still-life", "gs", "flicker 0", 0x9f8f848d697f7c08u, 0x2fe2c6e74f9357deu},
    {"still-life", "gs", "flicker 100", 0x6b8baec97c4bfe5au, 0x3900849b5fad9ea6u},
    {"still-life", "ns", "default", 0x8a639618abcea48du, 0xa0e6a4ae8426162eu},
    {"still-life", "ns", "blue noise", 0x9085dab656684ff7u, 0xa5e18dcf845eb008u},
    {"still-life", "ns", "atkinson", 0x72c143abae22b39fu, 0x51a7b2027a33748eu},
    {"still-life", "ns", "bayer8", 0xe30b3fe0b645e1c9u, 0x37f6c27207e0c4d4u},
    {"still-life", "ns", "strength 50", 0xfb8f3e3093255153u, 0x26c1f71423de50a6u},
    {"still-life", "ns", "fuse", 0xeb923296c78ef24fu, 0xf417911b9da5e56cu},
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
        const uint64_t bytes = test::HashBytes(result.bytes), preview = test::HashBitmap(result.preview);
        const std::string line = test::LockLine(picture.name, std::string(info.name), setting.name, bytes, preview);
        const Lock* lock = test::FindLock(kLocks, picture.name, std::string(info.name), setting.name);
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
