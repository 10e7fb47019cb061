// Pictures without a file name (standard input): the format told by the first
// bytes, and the picture read from memory.
#include "picture/picture_signature.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "picture/file_bytes.h"
#include "picture/loader/picture_loader.h"
#include "picture_test_util.h"
#include "base/error.h"
#include "base/no_case.h"

namespace tavlin {
namespace {

// The index of the registration that reads `extension`; -1 for none.
int Registration(const std::string& extension) {
  const auto formats = PictureFormats();
  for (size_t i = 0; i < formats.size(); ++i)
    for (const std::string& e : formats[i].extensions)
      if (EqualNoCase(e, extension)) return int(i);
  return -1;
}

// Every fixture a reader has: its signature names its own format (SGI files,
// black/white or colour, share one reader), or none for Truevision; and read
// from memory by that name it is the picture its file gives, or is refused as
// its file is.
TEST(PictureSignature, EveryFixtureIsToldByItsFirstBytes) {
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(PictureFile(""))) {
    const std::string extension = entry.path().extension().string().substr(1);
    const int own = Registration(extension);
    if (own < 0) continue;
    SCOPED_TRACE(entry.path().filename().string());
    const std::vector<uint8_t> bytes = ReadFileBytes(entry.path().string());
    const std::string told = ExtensionFromSignature(bytes);
    if (PictureFormats()[size_t(own)].description == "Truevision images") {
      EXPECT_EQ(told, "");
      continue;
    }
    if (LowerCase(extension) == "bw")
      EXPECT_EQ(told, "rgb");
    else
      EXPECT_EQ(Registration(told), own) << told;
    if (told.empty()) continue;
    Bitmap fromFile;
    try {
      fromFile = LoadPicture(entry.path().string()).picture;
    } catch (const Error&) {  // reference pictures of kinds the readers refuse
      EXPECT_THROW(DecodePicture(bytes, told, "(memory)").picture, Error);
      continue;
    }
    EXPECT_TRUE(SamePicture(fromFile, DecodePicture(bytes, told, "(memory)").picture));
    ++checked;
  }
  EXPECT_GT(checked, TAVLIN_WITH_QT ? 40 : 20);  // without Qt fewer fixtures have a reader
}

TEST(PictureSignature, ShortOrUnknownHeadsTellNothing) {
  const std::vector<std::vector<uint8_t>> heads = {
      {}, {0x89, 'P', 'N'}, {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, {'h', 'e', 'l', 'l', 'o'}};
  for (const auto& head : heads) EXPECT_EQ(ExtensionFromSignature(head), "") << head.size();
}

TEST(PictureSignature, MemoryPicturesNameTheirSourceInErrors) {
  const std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3};
  for (const char* extension : {"png", "xyz"}) {
    try {
      DecodePicture(bytes, extension, "(standard input)");
      ADD_FAILURE() << "loaded";
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Cannot load picture (standard input): ", 0), 0u) << e.what();
    }
  }
}

}  // namespace
}  // namespace tavlin
