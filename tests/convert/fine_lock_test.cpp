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

// One variation of the fine options. The name is part of the key into kLocks, so renaming a
// setting here means renaming it in its rows there; apply changes just the fields it is about and
// leaves the others at their defaults.
struct Setting {
  const char* name;
  std::function<void(FineOptions&)> apply;
};

// The settings to lock for one mode, with the untouched defaults first. The five modes named below
// give 6, 4, 4, 4 and 2 settings, 20 in all, which over three pictures makes the 60 rows of
// kLocks. A setting added here needs a row for each picture, or the test fails for want of a lock.
std::vector<Setting> Settings(ScreenMode mode) {
  std::vector<Setting> settings = {{"default", [](FineOptions&) {}}};
  // Captures the local list by reference, which holds because add is called only before the
  // function returns.
  const auto add = [&](const char* name, std::function<void(FineOptions&)> apply) {
    settings.push_back({name, std::move(apply)});
  };
  switch (mode) {
    // One setting for each part that can move by itself: a diffusion kernel that passes on only
    // 6/8 of the error, two ordered masks, a half strength and another display palette.
    case ScreenMode::Normal:
      add("atkinson", [](FineOptions& f) { f.dither = FineDither::Atkinson; });
      add("bayer8", [](FineOptions& f) { f.dither = FineDither::Bayer8; });
      add("blue noise", [](FineOptions& f) { f.dither = FineDither::BlueNoise; });
      add("strength 50", [](FineOptions& f) { f.strength = 50; });
      // The palette is looked up when the setting is applied, not when the list is built, and the
      // result is dereferenced, so the name has to be that of a built-in palette.
      add("fuse", [](FineOptions& f) { f.palette = *FindBuiltInPalette("fuse"); });
      break;
    // These two modes share their settings: the other way of blending, and both ends of the
    // flicker weight, where 0 leaves the choice to accuracy and 100 holds flicker down hardest.
    case ScreenMode::GigaScreen:
    case ScreenMode::DoubleMultiColor:
      add("value blend", [](FineOptions& f) { f.blend = BlendModel::Value; });
      add("flicker 0", [](FineOptions& f) { f.flicker = 0; });
      add("flicker 100", [](FineOptions& f) { f.flicker = 100; });
      break;
    // Covers both families of dither in this mode: Stucki spreads error to its neighbours, while
    // Bayer and blue noise take a threshold from the pixel's position.
    case ScreenMode::ThreeColor:
      add("stucki", [](FineOptions& f) { f.dither = FineDither::Stucki; });
      add("bayer4", [](FineOptions& f) { f.dither = FineDither::Bayer4; });
      add("blue noise", [](FineOptions& f) { f.dither = FineDither::BlueNoise; });
      break;
    case ScreenMode::MultiColor:
      add("jarvis", [](FineOptions& f) { f.dither = FineDither::JarvisJudiceNinke; });
      break;
    // A mode that lands here still returns the "default" setting, so the test would convert it and
    // look for its lock like the others.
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
    {"sample", "ns", "default", 0x18fcc9acc7a812efu, 0xb86c5b992b4538b4u},
    {"sample", "ns", "blue noise", 0x843a5d4a73de685au, 0xda91ad9959608710u},
    {"sample", "ns", "atkinson", 0x40919a12fa87c542u, 0x6f3e6e00b4cf1b3au},
    {"sample", "ns", "bayer8", 0x82db39740e0d374cu, 0x6b251dff37ea05c0u},
    {"sample", "ns", "strength 50", 0xd6da818c69ec47e8u, 0x78ba82d56195a1d6u},
    {"sample", "ns", "fuse", 0x4d106c0aa941afbeu, 0xb756365f3531df1cu},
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
    {"portrait", "ns", "default", 0xe7170e7bff37eac7u, 0xcb5aa90c1ca14176u},
    {"portrait", "ns", "blue noise", 0x5cb269388ffb039bu, 0xbf61de0d6891b0b4u},
    {"portrait", "ns", "atkinson", 0x941e578c1881c5c0u, 0xe3b3615575ce0d90u},
    {"portrait", "ns", "bayer8", 0xf85ce99fd5bfd3eeu, 0xa0989c2a20aefef2u},
    {"portrait", "ns", "strength 50", 0xebb37aa6ef6cfa11u, 0xb9d7224ac86f7c48u},
    {"portrait", "ns", "fuse", 0x5d59abbcf9437899u, 0xe96f9299b9c79bbau},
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
    {"still-life", "ns", "default", 0x222f52aa407dd8beu, 0x011b2cbaf9d6eb96u},
    {"still-life", "ns", "blue noise", 0x11b2c718fbde51e4u, 0x08e08cd54beba15au},
    {"still-life", "ns", "atkinson", 0xfd846a1e08641e46u, 0x5736c6854be17bc4u},
    {"still-life", "ns", "bayer8", 0xe96b5a2652af95f6u, 0xd5347f5126489eb0u},
    {"still-life", "ns", "strength 50", 0xde4d58b12b8dcaa5u, 0x02738874036c18bau},
    {"still-life", "ns", "fuse", 0xe7afabebc6236d07u, 0x5f1406b4cb882c28u},
};

// A picture by the name its locks carry and the function that draws it. Holding the function
// rather than a bitmap means nothing is drawn until the test asks for it.
struct Picture {
  const char* name;
  std::function<Bitmap()> make;
};

const Picture kPictures[] = {{"sample", SamplePicture}, {"portrait", PortraitPicture}, {"still-life", StillLifePicture}};

// Runs each picture through each mode and setting, hashes the screen bytes and the preview, and
// compares both with the row of kLocks that has the same three names. The loops go from settings
// to locks, so the order of rows in the table does not matter.
TEST(FineWholeOutputLock, BytesAndPreviewsAsRecorded) {
  for (const Picture& picture : kPictures) {
    // Drawn once per picture and shared by all its conversions.
    const Bitmap source = picture.make();
    for (const ScreenModeInfo& info : AllScreenModes())
      for (const Setting& setting : Settings(info.mode)) {
        // Fresh options for each conversion, so that what one setting changes cannot carry over
        // into the next: "flicker 100" must not inherit the blend of "value blend". The thread
        // count stays at its default, which is fine for a recorded hash because the fine method
        // gives the same bytes on any number of threads.
        ConvertOptions options;
        options.method = ConvertMethod::Fine;
        setting.apply(options.fine);
        const ConvertResult result = Convert(info.mode, source, options);
        // Two hashes tell two kinds of change apart: if only the preview's moves, the screen bytes
        // are the same and the difference lies in how they are shown.
        const uint64_t bytes = test::HashBytes(result.bytes), preview = test::HashBitmap(result.preview);
        // Built before the lookup because all three failure messages below print it, with the
        // names and the hashes the conversion gives now.
        const std::string line = test::LockLine(picture.name, std::string(info.name), setting.name, bytes, preview);
        const Lock* lock = test::FindLock(kLocks, picture.name, std::string(info.name), setting.name);
        // ADD_FAILURE records the failure without leaving the test, so the continue is needed to
        // keep the null lock from being dereferenced below. One run then reports every missing
        // row, not just the first.
        if (!lock) {
          ADD_FAILURE() << "no lock recorded; the conversion gives\n" << line;
          continue;
        }
        // EXPECT rather than ASSERT, so a changed byte hash does not hide the preview's result or
        // stop the remaining conversions; a change to the method shows everything it moved in one
        // run.
        EXPECT_EQ(bytes, lock->bytes) << "bytes changed; the conversion gives\n" << line;
        EXPECT_EQ(preview, lock->preview) << "preview changed; the conversion gives\n" << line;
      }
  }
}

}  // namespace
}  // namespace tavlin
