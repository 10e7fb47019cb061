// Damaged picture files through the program's own loading entry: what a
// decoder survives is loaded with a warning naming the file and what was
// missing; what it cannot is refused saying why, never in a library's words alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "picture/file_bytes.h"
#include "picture/loader/picture_loader.h"
#include "picture_test_util.h"
#include "support/error_of.h"

namespace tavlin {
namespace {

using Bytes = std::vector<uint8_t>;
using ::testing::HasSubstr;

Bytes Fixture(const std::string& name) { return ReadFileBytes(PictureFile(name)); }

Bytes Cut(Bytes bytes, size_t keep) {
  bytes.resize(keep);
  return bytes;
}

Bytes Patched(Bytes bytes, size_t at, std::vector<uint8_t> values) {
  std::copy(values.begin(), values.end(), bytes.begin() + ptrdiff_t(at));
  return bytes;
}

// A TIFF of 16x16 RGB pixels in four strips, its directory first, so a cut falls in the strips.
Bytes StripTiff() {
  Bytes t = {'I', 'I', 42, 0, 8, 0, 0, 0};
  auto u16 = [&](uint32_t v) { t.insert(t.end(), {uint8_t(v), uint8_t(v >> 8)}); };
  auto u32 = [&](uint32_t v) { t.insert(t.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}); };
  const uint32_t entries = 10, offsetsAt = 8 + 2 + entries * 12 + 4, countsAt = offsetsAt + 16, bitsAt = countsAt + 16,
                 dataAt = bitsAt + 6, strip = 4 * 16 * 3;
  auto entry = [&](uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
    u16(tag), u16(type), u32(count), u32(value);
  };
  u16(entries);
  entry(256, 3, 1, 16), entry(257, 3, 1, 16), entry(258, 3, 3, bitsAt), entry(259, 3, 1, 1), entry(262, 3, 1, 2);
  entry(273, 4, 4, offsetsAt), entry(277, 3, 1, 3), entry(278, 3, 1, 4), entry(279, 4, 4, countsAt),
      entry(284, 3, 1, 1);
  u32(0);
  for (uint32_t i = 0; i < 4; ++i) u32(dataAt + i * strip);
  for (int i = 0; i < 4; ++i) u32(strip);
  u16(8), u16(8), u16(8);
  for (uint32_t i = 0; i < 4 * strip; ++i) t.push_back(uint8_t(i * 7));
  return t;
}

struct Damaged {
  const char* what;
  std::function<Bytes()> bytes;
  const char* extension;
  const char* message;  // the warning of a picture that loads, or the reason of a refusal
};

// Loaded, with exactly one warning naming the file and what was missing.
TEST(DamagedPictures, WhatTheDecoderSurvivesLoadsWithAWarning) {
  const Damaged cases[] = {
      {"JPEG cut inside its scan", [] { return Cut(Fixture("jpeg-baseline.jpg"), 330); }, "jpg",
       "the file ends before the picture's data does; the missing part shows grey"},
      {"progressive JPEG missing scans", [] { return Cut(Fixture("jpeg-progressive.jpeg"), 450); }, "jpeg",
       "the file ends before the picture's data does"},
      {"GIF cut inside its picture", [] { return Cut(Fixture("gif.gif"), 230); }, "gif",
       "the file ends inside the picture's data; the rest is left blank"},
      {"PNG cut after some rows", [] { return Cut(Fixture("noise.png"), 9500); }, "png",
       "the file ends after row "},
      {"TIFF cut in its third strip", [] { return Cut(StripTiff(), 700); }, "tif",
       "the file ends inside TIFF strip 3 of 4 (it holds 144 of the strip's 192 bytes); the missing part is left white"},
  };
  for (const Damaged& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = std::string("damaged.") + c.extension;
    if (!BuildReads(name)) continue;
    const LoadedPicture loaded = DecodePicture(c.bytes(), c.extension, name);
    EXPECT_FALSE(loaded.picture.empty());
    ASSERT_EQ(loaded.warnings.size(), 1u) << ::testing::PrintToString(loaded.warnings);
    EXPECT_THAT(loaded.warnings[0], HasSubstr(name + ": " + c.message));
  }
}

TEST(DamagedPictures, WhatTheDecoderCannotReadIsRefusedWithItsCause) {
  const Damaged cases[] = {
      {"empty JPEG", [] { return Bytes{}; }, "jpg", "the file is empty"},
      {"JPEG cut before its frame", [] { return Cut(Fixture("jpeg-baseline.jpg"), 100); }, "jpg",
       "the file ends before the JPEG's frame header"},
      {"GIF of 65535x65535", [] { return Patched(Fixture("gif.gif"), 6, {0xFF, 0xFF, 0xFF, 0xFF}); }, "gif",
       "the GIF's screen is 65535x65535, over the limit"},
      {"GIF cut before its picture", [] { return Cut(Fixture("gif.gif"), 200); }, "gif",
       "the file ends before the GIF's first picture"},
      {"PNG with a bad header checksum", [] { return Patched(Fixture("png.png"), 29, {0x00}); }, "png",
       "the PNG data is damaged inside the PNG's header (IHDR: CRC error)"},
      {"PNG cut in its header", [] { return Cut(Fixture("png.png"), 30); }, "png", "the file ends inside the PNG's header"},
      {"interlaced PNG cut", [] { return Cut(Fixture("noise-interlaced.png"), 9500); }, "png",
       "the file ends inside the picture's data"},
      {"WebP cut", [] { return Cut(Fixture("webp.webp"), 55); }, "webp",
       "the file ends before the WebP data does (55 of 56 bytes)"},
      {"TIFF cut in its first strip", [] { return Cut(StripTiff(), 300); }, "tif",
       "the file ends inside TIFF strip 1 of 4 (it holds "},
      {"icon of no pictures", [] { return Bytes{0, 0, 1, 0, 0, 0}; }, "ico", "the icon file lists no pictures"},
  };
  for (const Damaged& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = std::string("damaged.") + c.extension;
    if (!BuildReads(name)) continue;
    const std::string message = test::ErrorOf([&] { DecodePicture(c.bytes(), c.extension, name); });
    EXPECT_THAT(message, HasSubstr("Cannot load picture " + name + ": " + c.message));
    EXPECT_THAT(message, ::testing::Not(HasSubstr("Unable to read image data")));
  }
}

// Only the chosen picture of an icon is decoded: a broken smaller one beside it costs nothing.
TEST(DamagedPictures, AnIconIsDecodedFromItsLargestPictureAlone) {
  if (!BuildReads("two.ico")) GTEST_SKIP() << "this build reads no icons";
  const Bytes png = Fixture("png.png");  // 8x6
  Bytes broken = {40, 0, 0, 0, 4, 0, 0, 0, 6, 0, 0, 0, 1, 0, 8, 0};  // a 4x3 bitmap header and nothing after
  broken.resize(40);
  Bytes icon = {0, 0, 1, 0, 2, 0};
  auto entry = [&](uint8_t w, uint8_t h, size_t size, size_t offset) {
    icon.insert(icon.end(), {w, h, 0, 0, 1, 0, 32, 0, uint8_t(size), uint8_t(size >> 8), 0, 0, uint8_t(offset),
                             uint8_t(offset >> 8), 0, 0});
  };
  entry(4, 3, broken.size(), 6 + 32);
  entry(8, 6, png.size(), 6 + 32 + broken.size());
  icon.insert(icon.end(), broken.begin(), broken.end());
  icon.insert(icon.end(), png.begin(), png.end());
  const LoadedPicture loaded = DecodePicture(icon, "ico", "two.ico");
  EXPECT_TRUE(SamePicture(Reference("colours.ppm"), loaded.picture));
  EXPECT_TRUE(loaded.warnings.empty());
}

// The libraries' own lines are kept for those who ask, with the file named, and never printed.
TEST(DamagedPictures, LibraryMessagesAreCollectedNotPrinted) {
  if (!BuildReads("cut.jpg")) GTEST_SKIP() << "this build reads no JPEG files";
  ::testing::internal::CaptureStderr();
  const LoadedPicture jpeg = DecodePicture(Cut(Fixture("jpeg-baseline.jpg"), 330), "jpg", "cut.jpg");
  const std::string png = test::ErrorOf([] { DecodePicture(Cut(Fixture("png.png"), 100), "png", "cut.png"); });
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_THAT(jpeg.libraryMessages,
              ::testing::Contains(HasSubstr("cut.jpg: qt.gui.imageio.jpeg: Corrupt JPEG data: premature end")));
  EXPECT_THAT(png, HasSubstr("cut.png"));
}

}  // namespace
}  // namespace tavlin
