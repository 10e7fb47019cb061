#include "picture/loader/picture_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "picture_test_util.h"
#include "support/temp_folder.h"
#include "base/error.h"

namespace tavlin {
namespace {

// Every reader against the reference picture it was made from. Only JPEG is lossy.
TEST(PictureLoader, EveryVariantGivesItsReferencePicture) {
  struct Case {
    const char* file;
    const char* reference;
    int tolerance = 0;
  };
  const Case cases[] = {
      {"bmp-1.bmp", "two.ppm"},
      {"bmp-4.bmp", "sixteen.ppm"},
      {"bmp-4-rle.bmp", "sixteen.ppm"},
      {"bmp-8.bmp", "colours.ppm"},
      {"bmp-8-rle.bmp", "colours.ppm"},
      {"bmp-16-bitfields.bmp", "fives.ppm"},
      {"bmp-16-argb1555.bmp", "fives.ppm"},
      {"bmp-24.bmp", "colours.ppm"},
      {"bmp-24-os2.bmp", "colours.ppm"},
      {"bmp-24-topdown.bmp", "colours.ppm"},
      {"bmp-32.bmp", "colours.ppm"},
      {"bmp-32-alpha.bmp", "holes-white.ppm"},
      {"ico-alpha.ico", "holes-white.ppm"},
      {"ico-two-sizes.ico", "colours.ppm"},
      {"ico-png.ico", "holes-white.ppm"},
      {"gif.gif", "colours.ppm"},
      {"gif-interlaced.gif", "colours.ppm"},
      {"gif-transparent.gif", "holes-white.ppm"},
      {"gif-animated.gif", "colours.ppm"},
      {"jpeg-baseline.jpg", "colours.ppm", 6},
      {"jpeg-progressive.jpeg", "colours.ppm", 6},
      {"jpeg-grey.jpg", "grey.pgm", 6},
      {"jpeg-cmyk.jpg", "colours.ppm", 6},
      {"sgi-rgb.rgb", "colours.ppm"},
      {"sgi-rgb-rle.rgb", "colours.ppm"},
      {"sgi-rgb-16.rgb", "colours.ppm"},
      {"sgi-rgb-16-rle.rgb", "colours.ppm"},
      {"sgi-rgba-rle.rgb", "holes-white.ppm"},
      {"sgi-grey.bw", "grey.pgm"},
      {"sgi-grey-rle.bw", "grey.pgm"},
      {"sgi-grey-alpha-16-rle.bw", "grey-holes-white.pgm"},
      {"sgi-netpbm.rgb", "colours.ppm"},
      {"sgi-netpbm-grey-rle.bw", "grey.pgm"},
      {"cel.cel", "sixes.ppm"},
      {"cel.pic", "sixes.ppm"},
      {"tiff-none.tif", "colours.ppm"},
      {"tiff-lzw.tiff", "colours.ppm"},
      {"tiff-tiles.tif", "colours.ppm"},
      {"tiff-palette.tif", "colours.ppm"},
      {"tiff-grey.tif", "grey.pgm"},
      {"tiff-16.tif", "colours.ppm"},
      {"tiff-alpha.tif", "holes-white.ppm"},
      {"tga-24.tga", "colours.ppm"},
      {"tga-24-rle.tga", "colours.ppm"},
      {"tga-24-topdown.tga", "colours.ppm"},
      {"tga-16.tga", "fives.ppm"},
      {"tga-32-alpha.tga", "holes-white.ppm"},
      {"tga-32-alpha-rle.tga", "holes-white.ppm"},
      {"tga-colourmap.tga", "colours.ppm"},
      {"tga-colourmap-rle.tga", "colours.ppm"},
      {"tga-grey.tga", "grey.pgm"},
      {"tga-grey-rle.tga", "grey.pgm"},
      {"tga-runs-rle.tga", "two.ppm"},
      {"tga-24-rle.vst", "colours.ppm"},
      {"tga-24.icb", "colours.ppm"},
      {"tga-colourmap.vda", "colours.ppm"},
      {"tga-grey.win", "grey.pgm"},
      {"png.png", "colours.ppm"},
      {"holes.png", "holes-white.ppm"},
      {"webp.webp", "colours.ppm"},
      {"pnm-binary.ppm", "colours.ppm"},
      {"pnm-comments.pnm", "colours.ppm"},
      {"pnm-two-pictures.ppm", "colours.ppm"},
      {"pnm-binary.pgm", "grey.pgm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (!BuildReads(c.file)) continue;
    const Bitmap expected = Reference(c.reference);
    EXPECT_TRUE(SamePicture(expected, LoadPicture(PictureFile(c.file)).picture, c.tolerance));
  }
}

TEST(PictureLoader, JpegExifOrientationIsApplied) {
  // Orientation 6: the stored 8x6 picture is shown turned a quarter clockwise.
  if (!BuildReads("photo.jpg")) GTEST_SKIP() << "this build reads no JPEG";
  const Bitmap stored = Reference("colours.ppm");
  Bitmap upright(6, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 6; ++x) upright.setPixel(x, y, stored.pixel(y, 5 - x));
  EXPECT_TRUE(SamePicture(upright, LoadPicture(PictureFile("jpeg-exif-rotated.jpg")).picture, 6));
}

class PictureLoaderFiles : public ::testing::Test {
 protected:
  std::string Copy(const std::string& fixture, const std::string& name) {
    const auto to = dir_ / name;
    std::filesystem::copy_file(PictureFile(fixture), to, std::filesystem::copy_options::overwrite_existing);
    return to.string();
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const auto to = dir_ / name;
    std::ofstream(to, std::ios::binary) << bytes;
    return to.string();
  }
  test::TempFolder folder_;  // a fresh one per test, so runs side by side never share it
  const std::filesystem::path& dir_ = folder_.path();
};

TEST_F(PictureLoaderFiles, ExtensionsMatchWhateverTheirLetterCase) {
  const Bitmap colours = Reference("colours.ppm");
  for (const char* name : {"A.BMP", "b.Gif", "c.gif", "d.TGA", "e.RGB", "f.TiF", "g.PPM", "h.Pnm"}) {
    SCOPED_TRACE(name);
    if (!BuildReads(name)) continue;
    const std::string ext = std::filesystem::path(name).extension().string();
    const char* fixture = ext == ".BMP"                    ? "bmp-24.bmp"
                          : ext == ".Gif" || ext == ".gif" ? "gif.gif"
                          : ext == ".TGA"                  ? "tga-24.tga"
                          : ext == ".RGB"                  ? "sgi-rgb.rgb"
                          : ext == ".PPM" || ext == ".Pnm" ? "pnm-binary.ppm"
                                                           : "tiff-none.tif";
    EXPECT_TRUE(SamePicture(colours, LoadPicture(Copy(fixture, name)).picture));
  }
}

TEST_F(PictureLoaderFiles, TheExtensionPicksTheReaderNotTheContent) {
  // A PNG named .bmp goes to the bitmap reader, which refuses it.
  try {
    LoadPicture(Copy("png.png", "photo.bmp"));
    FAIL() << "a PNG read as a bitmap";
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("not a Windows bitmap"), std::string::npos) << e.what();
  }
}

TEST_F(PictureLoaderFiles, UnknownExtensionsAreNamed) {
  struct Case {
    std::string name, message;
  };
  for (const Case& c : {Case{"photo.xyz", "Unknown picture file extension (.xyz)"},
                        Case{"PHOTO.PCX", "Unknown picture file extension (.PCX)"},
                        Case{"noextension", "Unknown picture file extension (.)"}}) {
    const std::string path = Write(c.name, "whatever");
    try {
      LoadPicture(path);
      ADD_FAILURE() << c.name << " loaded";
    } catch (const Error& e) {
      EXPECT_EQ(e.what(), "Cannot load picture " + path + ": " + c.message);
    }
  }
}

// Each broken file gives a message that names the file and says why.
TEST_F(PictureLoaderFiles, BrokenFilesAreRefusedWithTheirReason) {
  auto cut = [](const std::string& fixture, size_t keep) {
    std::ifstream in(PictureFile(fixture), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.substr(0, keep);
  };
  struct Case {
    std::string name, bytes, reason;
  };
  const Case cases[] = {
      {"short.rgb", cut("sgi-rgb.rgb", 600), "truncated"},
      {"short-rle.rgb", cut("sgi-rgb-rle.rgb", 700), "truncated"},
      {"header.rgb", cut("sgi-rgb.rgb", 100), "not an SGI image"},
      {"screen.rgb", std::string(18432, '\x55'), "not an SGI image"},  // a Spectrum 3-Color file
      {"short.cel", cut("cel.cel", 820), "truncated"},
      {"not.cel", "hello, this is not a picture at all, not even close", "not an Autodesk"},
      {"short.bmp", cut("bmp-24.bmp", 120), "truncated"},
      {"short-rle.bmp", cut("bmp-8-rle.bmp", 1100), "truncated"},
      {"short.tga", cut("tga-24.tga", 100), "truncated"},
      {"short-rle.tga", cut("tga-24-rle.tga", 100), "truncated"},
      {"header.tga", cut("tga-24.tga", 10), "too short"},
      {"short.tif", cut("tiff-none.tif", 100), "TIFF"},
      {"short.jpg", cut("jpeg-baseline.jpg", 100), ""},
      {"empty.gif", "", ""},
      {"short.png", cut("png.png", 50), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!BuildReads(c.name)) continue;
    const std::string path = Write(c.name, c.bytes);
    try {
      LoadPicture(path);
      ADD_FAILURE() << "loaded";
    } catch (const Error& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("Cannot load picture " + path + ": "), std::string::npos) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
  }
}

TEST_F(PictureLoaderFiles, FoldersAndMissingFilesAreRefused) {
  for (const char* name : {"folder.bmp", "folder.jpg"}) {
    if (!BuildReads(name)) continue;
    std::filesystem::create_directory(dir_ / name);
    try {
      LoadPicture((dir_ / name).string());
      ADD_FAILURE() << name << " loaded";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find((dir_ / name).string() + " is a folder"), std::string::npos) << e.what();
    }
  }
  for (const char* name : {"missing.tga", "missing.png", "missing.xyz", "photos"}) {
    if (!BuildReads(name)) continue;
    try {
      LoadPicture((dir_ / name).string());
      ADD_FAILURE() << name << " loaded";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find("Cannot open " + (dir_ / name).string() + ": No such file"), std::string::npos)
          << e.what();
    }
  }
}

TEST_F(PictureLoaderFiles, OversizePicturesAreRefused) {
  // Each fixture with its width field set to 40000.
  struct Case {
    const char* fixture;
    const char* name;
    size_t widthAt;
    bool bigEndian;
  };
  const Case cases[] = {
      {"sgi-rgb.rgb", "wide.rgb", 6, true},  {"tga-24.tga", "wide.tga", 12, false},
      {"bmp-24.bmp", "wide.bmp", 18, false}, {"cel.cel", "wide.cel", 2, false},
      {"gif.gif", "wide.gif", 6, false},     {"jpeg-baseline.jpg", "wide.jpg", 0, true},
  };
  for (const Case& c : cases) {
    if (!BuildReads(c.name)) continue;
    std::ifstream in(PictureFile(c.fixture), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A JPEG's width follows the height in its frame header.
    const size_t at = c.widthAt ? c.widthAt : bytes.find("\xFF\xC0") + 7;
    bytes[at] = char(c.bigEndian ? 40000 >> 8 : 40000 & 255);
    bytes[at + 1] = char(c.bigEndian ? 40000 & 255 : 40000 >> 8);
    try {
      LoadPicture(Write(c.name, bytes));
      ADD_FAILURE() << c.name << " loaded";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find("40000x"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("32767 pixels"), std::string::npos) << e.what();
    }
  }
}

TEST(PictureLoader, FormatsAreListedInDialogOrder) {
  std::vector<std::string> all;
  for (const PictureFormat& f : PictureFormats())
    for (const std::string& e : f.extensions) all.push_back(e);
  std::vector<std::string> expected = {"bmp", "ico", "emf", "wmf", "GIF", "jpeg", "jpg", "bw",   "rgb",
                                       "cel", "pic", "tif", "tiff", "tga", "vst", "icb", "vda", "win",
                                       "png", "webp", "ppm", "pnm", "pgm"};
  std::erase_if(expected, [](const std::string& e) { return !BuildReads("a." + e); });
  EXPECT_EQ(all, expected);
  if (TAVLIN_WITH_QT && TAVLIN_WITH_METAFILE && TAVLIN_WITH_TIFF) {
    EXPECT_EQ(PictureFormats()[7].description, "SGI true color images");
    EXPECT_EQ(PictureFormats()[10].description, "Truevision images");
  }
  EXPECT_EQ(PictureFormats().back().description, "Portable graymaps");
}

}  // namespace
}  // namespace tavlin
