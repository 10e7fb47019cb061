// The size a file's header gives, read without decoding, for the batch's memory
// estimate and the out-of-memory message: for every fixture whose format keeps
// its size in the header, the size of the picture its file decodes to.
#include "picture/picture_header.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "picture/file_bytes.h"
#include "picture/loader/picture_loader.h"
#include "picture_test_util.h"
#include "base/error.h"

namespace tavlin {
namespace {

TEST(PictureHeader, GivesTheSizeEveryFixtureDecodesTo) {
  // Formats whose size the header always holds; the others may give none.
  const std::set<std::string> inHeader = {"bmp", "tga", "vst", "icb", "vda", "win", "rgb", "bw",  "png",
                                          "gif", "jpg", "jpeg", "webp", "cel", "pic", "ico", "wmf", "emf"};
  std::set<std::string> seen;
  for (const auto& entry : std::filesystem::directory_iterator(PictureFile(""))) {
    const std::string name = entry.path().filename().string();
    const std::string extension = entry.path().extension().string().substr(1);
    if (!BuildReads(name)) continue;
    SCOPED_TRACE(name);
    const std::vector<uint8_t> bytes = ReadFileBytes(entry.path().string());
    const auto size = PictureSizeFromHeader(
        std::span(bytes).first(std::min(bytes.size(), kPictureHeaderBytes)), extension);
    Bitmap picture;
    try {
      picture = LoadPicture(entry.path().string()).picture;
    } catch (const Error&) {  // the fixtures of kinds the readers refuse
      continue;
    }
    if (inHeader.contains(extension)) {
      ASSERT_TRUE(size.has_value());
      seen.insert(extension);
    }
    if (!size) continue;
    // As stored: an EXIF orientation may turn the decoded picture a quarter.
    EXPECT_EQ(std::minmax(size->width, size->height), std::minmax<int64_t>(picture.width(), picture.height()));
  }
  EXPECT_GE(seen.size(), TAVLIN_WITH_QT ? 12u : 8u);  // without Qt fewer fixtures have a reader
}

TEST(PictureHeader, ShortOrForeignHeadsGiveNoSize) {
  const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  EXPECT_FALSE(PictureSizeFromHeader(png, "png"));  // the sides would follow
  EXPECT_FALSE(PictureSizeFromHeader(std::vector<uint8_t>(64, 0), "png"));  // no pixels
  EXPECT_FALSE(PictureSizeFromHeader(std::vector<uint8_t>(64, 7), "tif"));
  EXPECT_FALSE(PictureSizeFromHeader({}, "gif"));
}

}  // namespace
}  // namespace tavlin
