#include "screen/hobeta.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/screen_mode.h"

namespace tavlin {
namespace {

std::vector<uint8_t> Header(const std::string& name, int32_t length) {
  ScreenBytes header;
  BuildHobetaHeader(name, length, header);
  return header;
}

std::string NameField(const std::string& name) {
  const std::vector<uint8_t> h = Header(name, 6912);
  return std::string(h.begin(), h.begin() + 8);
}

TEST(BuildHobetaHeader, PicDollarCInEveryMode) {
  struct Case {
    ScreenMode mode;
    std::vector<uint8_t> tail;  // bytes 11..16: length, zero, sectors, checksum
  };
  const std::vector<uint8_t> head = {0x50, 0x49, 0x43, 0x20, 0x20, 0x20, 0x20, 0x20, 0x43, 0xFF, 0xB7};
  for (const Case& k : {
           Case{ScreenMode::ThreeColor, {0x00, 0x48, 0x00, 0x48, 0x6E, 0x09}},
           Case{ScreenMode::Normal, {0x00, 0x1B, 0x00, 0x1B, 0x14, 0xAF}},
           Case{ScreenMode::GigaScreen, {0x00, 0x36, 0x00, 0x36, 0x4A, 0xE5}},
           Case{ScreenMode::MultiColor, {0x00, 0x30, 0x00, 0x30, 0x3E, 0xD9}},
           Case{ScreenMode::DoubleMultiColor, {0x00, 0x60, 0x00, 0x60, 0x9E, 0x39}},
       }) {
    std::vector<uint8_t> expected = head;
    expected.insert(expected.end(), k.tail.begin(), k.tail.end());
    EXPECT_EQ(Header("/some/folder/PIC.$C", ModeInfo(k.mode).rawSize), expected) << ModeInfo(k.mode).name;
  }
}

TEST(BuildHobetaHeader, AppendsToWhatTheListHolds) {
  ScreenBytes list;
  list.push_back(7);
  BuildHobetaHeader("PIC.$C", 6912, list);
  ASSERT_EQ(int(list.size()), 18);
  EXPECT_EQ(ByteAt(list, 0), 7);
  EXPECT_EQ(ByteAt(list, 1), 'P');
}

TEST(BuildHobetaHeader, SectorsRoundUpAndLengthIsLittleEndian) {
  const std::vector<uint8_t> h = Header("a.b", 257);
  EXPECT_EQ(h[11], 1);
  EXPECT_EQ(h[12], 1);
  EXPECT_EQ(h[14], 2);
  EXPECT_EQ(Header("a.b", 0)[14], 0);
  EXPECT_EQ(Header("a.b", 256)[14], 1);
}

TEST(BuildHobetaHeader, NameFieldIsTheBaseNameCutToEightAndPadded) {
  EXPECT_EQ(NameField("landscape.$c"), "landscap");
  EXPECT_EQ(NameField("pic.$c"), "pic     ");  // case kept
  EXPECT_EQ(NameField("my.pic.$c"), "my.pic  ");  // split at the last dot
  EXPECT_EQ(NameField("folder.d/x.$c"), "x       ");
  EXPECT_EQ(NameField("README"), "README  ");
}

TEST(BuildHobetaHeader, NonAsciiCharactersBecomeOneUnderscoreEach) {
  EXPECT_EQ(NameField("\xC3\xA9t\xC3\xA9.$c"), "_t_     ");                      // été
  EXPECT_EQ(NameField("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E_pictures.$c"), "____pict");  // three CJK characters
  EXPECT_EQ(NameField("a\tb\x7F.$c"), "a_b_    ");
  EXPECT_EQ(Header("x.\xC3\xA9", 1)[8], '_');
}

TEST(BuildHobetaHeader, TypeIsTheExtensionsLastCharacterUpperCased) {
  EXPECT_EQ(Header("x.$c", 1)[8], 'C');
  EXPECT_EQ(Header("x.rgb", 1)[8], 'B');
  EXPECT_EQ(Header("x.$1", 1)[8], '1');
  EXPECT_EQ(Header("x", 1)[8], 0);
  EXPECT_EQ(Header("dir.x/name", 1)[8], 0);  // the folder's dot does not count
}

TEST(BuildHobetaHeader, RefusesALengthTheHeaderCannotHold) {
  ScreenBytes header;
  EXPECT_THROW(BuildHobetaHeader("x.$c", kHobetaMaxDataLength + 1, header), std::invalid_argument);
  EXPECT_THROW(BuildHobetaHeader("x.$c", -1, header), std::invalid_argument);
  EXPECT_EQ(int(header.size()), 0);
}

TEST(IsHobetaName, DollarRightAfterTheLastDotOfTheFileName) {
  for (const char* yes : {"PIC.$C", "pic.$c", "x.$b", "/a/b/x.y.$c", "x.$"}) EXPECT_TRUE(IsHobetaName(yes)) << yes;
  for (const char* no : {"pic.c$", "pic", "pic.scr", "/a/f.$c/pic", "/a/f.$c/pic.scr", "$c", "x.$c.scr", ""})
    EXPECT_FALSE(IsHobetaName(no)) << no;
}

}  // namespace
}  // namespace tavlin
