#include "screen/screen_file_kind.h"

#include <gtest/gtest.h>

#include "base/error.h"
#include "screen/hobeta.h"
#include "support/temp_folder.h"

namespace tavlin::test {
namespace {

std::vector<uint8_t> HobetaFile(int32_t headerLength, size_t dataSize) {
  ScreenBytes file;
  BuildHobetaHeader("x.$c", headerLength, file);
  file.resize(file.size() + dataSize, 0x55);
  return file;
}

TEST(ScreenFileMode, RawByExtensionHobetaByHeaderThenSizePicturesNone) {
  TempFolder folder;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::optional<ScreenMode> mode;
  };
  const Case cases[] = {
      {"a.scr", std::vector<uint8_t>(10), ScreenMode::Normal},
      {"B.GSC", {}, ScreenMode::GigaScreen},
      {"c.img", {}, ScreenMode::GigaScreen},
      {"d.mc", {}, ScreenMode::MultiColor},
      {"e.Mcx", {}, ScreenMode::DoubleMultiColor},
      {"planes.rgb", std::vector<uint8_t>(18432), ScreenMode::ThreeColor},
      {"sgi.rgb", std::vector<uint8_t>(18433), std::nullopt},
      {"photo.jpg", std::vector<uint8_t>(6912), std::nullopt},
      {"noextension", std::vector<uint8_t>(6912), std::nullopt},
      {"by-header.$c", HobetaFile(18432, 100), ScreenMode::ThreeColor},
      {"by-size.$B", HobetaFile(5, 12288), ScreenMode::MultiColor},
  };
  for (const Case& c : cases) {
    WriteBytes(folder.file(c.name), c.bytes);
    EXPECT_EQ(ScreenFileMode(folder.file(c.name)), c.mode) << c.name;
  }
}

TEST(ScreenFileMode, HobetaOfNoModeOrMissingFileIsAnError) {
  TempFolder folder;
  WriteBytes(folder.file("odd.$c"), HobetaFile(100, 100));
  WriteBytes(folder.file("tiny.$c"), {1, 2});
  for (const char* name : {"odd.$c", "tiny.$c", "missing.$c", "missing.rgb"}) {
    const std::string path = folder.file(name);
    try {
      ScreenFileMode(path);
      ADD_FAILURE() << name << " gave no error";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
}

// What a screen saved under a name would load as, when that is another mode.
TEST(OtherModeOfExtension, AnotherModesExtensionOnlyInAnyCase) {
  struct Case {
    ScreenMode mode;
    const char* name;
    std::optional<ScreenMode> other;
  };
  const Case cases[] = {
      {ScreenMode::Normal, "x.gsc", ScreenMode::GigaScreen},
      {ScreenMode::GigaScreen, "dir.v2/wrong.SCR", ScreenMode::Normal},
      {ScreenMode::Normal, "x.rgb", ScreenMode::ThreeColor},
      {ScreenMode::MultiColor, "x.mcx", ScreenMode::DoubleMultiColor},
      {ScreenMode::DoubleMultiColor, "x.mc", ScreenMode::MultiColor},
      {ScreenMode::GigaScreen, "x.img", std::nullopt},
      {ScreenMode::GigaScreen, "x.Gsc", std::nullopt},
      {ScreenMode::ThreeColor, "x.rgb", std::nullopt},
      {ScreenMode::Normal, "x.$c", std::nullopt},
      {ScreenMode::GigaScreen, "x.mlt", std::nullopt},
      {ScreenMode::Normal, "x.tap", std::nullopt},
      {ScreenMode::Normal, "x.bin", std::nullopt},
      {ScreenMode::Normal, "scr", std::nullopt},
      {ScreenMode::UlaPlus, "x.SCR", std::nullopt},
      {ScreenMode::Layer2, "x.scr", ScreenMode::Normal},
      {ScreenMode::Normal, "x.nxi", ScreenMode::Layer2},
  };
  for (const Case& c : cases) EXPECT_EQ(OtherModeOfExtension(c.mode, c.name), c.other) << c.name;
}

}  // namespace
}  // namespace tavlin::test
