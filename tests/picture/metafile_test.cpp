// Metafile readers: the shapes fixtures of tests/data/pictures/ (scripts/make_metafile_fixtures.py)
// draw a red rectangle, a blue circle and a green triangle on a 96 x 64 picture, in colours
// that have no SVG name and with the background mode transparent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "picture/emf_header.h"
#include "picture/loader/picture_loader.h"
#include "picture/metafile/emf_reader.h"
#include "picture/metafile/drawing/emf_svg_fixes.h"
#include "picture/metafile/wmf_reader.h"
#include "picture/metafile_size.h"
#include "picture/wmf_header.h"
#include "base/error.h"
#include "picture_test_util.h"
#include "support/temp_folder.h"

namespace tavlin::test {
namespace {

using ::testing::HasSubstr;


void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b.at(at) = uint8_t(v);
  b.at(at + 1) = uint8_t(v >> 8);
}
void DropLast(std::vector<uint8_t>& b, size_t count) { b.resize(b.size() - std::min(count, b.size())); }
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  Put16(b, at, uint16_t(v));
  Put16(b, at + 2, uint16_t(v >> 16));
}

using Render = std::function<Bitmap(std::span<const uint8_t>)>;

Bitmap Wmf(std::span<const uint8_t> bytes) {
  DecodeNotes notes;
  return RenderWmf(bytes, notes);
}
Bitmap Emf(std::span<const uint8_t> bytes) {
  DecodeNotes notes;
  return RenderEmf(bytes, notes);
}

struct Case {
  const char* file;
  Render render;
};

const Case kCases[] = {
    {"shapes.wmf", Wmf},
    {"shapes_plain.wmf", Wmf},
    {"shapes.emf", Emf},
};

// Signed distance of (x, y) from the line through a and b, positive on the side of c.
double SideDistance(double x, double y, double ax, double ay, double bx, double by, double cx, double cy) {
  const double nx = ay - by, ny = bx - ax, length = std::hypot(nx, ny);
  const double d = ((x - ax) * nx + (y - ay) * ny) / length;
  const double dc = ((cx - ax) * nx + (cy - ay) * ny) / length;
  return dc > 0 ? d : -d;
}

// How far the pixel centre (x, y) lies inside each shape (negative: outside).
double InsideRectangle(double x, double y) { return std::min({x - 8, 40 - x, y - 8, 32 - y}); }
double InsideCircle(double x, double y) { return 16 - std::hypot(x - 72, y - 24); }
double InsideTriangle(double x, double y) {
  return std::min({SideDistance(x, y, 8, 60, 40, 60, 24, 40), SideDistance(x, y, 40, 60, 24, 40, 8, 60),
                   SideDistance(x, y, 24, 40, 8, 60, 40, 60)});
}

// Every pixel at least 2 pixels from a shape's edge must show that shape's colour, or
// white where nothing is drawn, each channel within 8; the edges themselves may be
// smoothed by the renderer and are not compared.
void ExpectShapes(const Bitmap& picture, double scale) {
  ASSERT_EQ(picture.width(), int(std::lround(96 * scale)));
  ASSERT_EQ(picture.height(), int(std::lround(64 * scale)));
  const double margin = 2;
  int compared = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const double px = (x + 0.5) / scale, py = (y + 0.5) / scale;
      const double inside[] = {InsideRectangle(px, py), InsideCircle(px, py), InsideTriangle(px, py)};
      const ColorRef colours[] = {ColorRef::fromRgb(201, 42, 17), ColorRef::fromRgb(30, 60, 220),
                                  ColorRef::fromRgb(40, 190, 90)};
      ColorRef expected = kWhite;
      bool nearEdge = false;
      for (int s = 0; s < 3; ++s) {
        if (std::abs(inside[s]) * scale < margin) nearEdge = true;
        if (inside[s] > 0) expected = colours[s];
      }
      if (nearEdge) continue;
      const ColorRef got = picture.pixel(x, y);
      const bool close = std::abs(got.red() - expected.red()) <= 8 && std::abs(got.green() - expected.green()) <= 8 &&
                         std::abs(got.blue() - expected.blue()) <= 8;
      ++compared;
      if (!close) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << got.value << ", expected "
                      << expected.value;
        return;
      }
    }
  }
  EXPECT_GT(compared, picture.width() * picture.height() / 2);
}

std::string ErrorOf(const Render& render, const std::vector<uint8_t>& bytes) {
  try {
    render(bytes);
  } catch (const Error& e) {
    return e.what();
  }
  return "no error";
}

TEST(Metafile, FixturesRenderAtTheirOwnSizeOnWhite) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.file);
    const std::string path = PictureFile(c.file);
    ExpectShapes(c.render(ReadBytes(path)), 1);
  }
}

TEST(Metafile, BitmapsAreDrawn) {
  // An orange 2 x 2 bitmap stretched over (24, 16)-(72, 48); its edges may be smoothed.
  for (const Case& c : {Case{"bitmap.wmf", Wmf}, Case{"bitmap.emf", Emf}}) {
    SCOPED_TRACE(c.file);
    const std::string path = PictureFile(c.file);
    const Bitmap picture = c.render(ReadBytes(path));
    ASSERT_EQ(picture.width(), 96);
    ASSERT_EQ(picture.height(), 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 96; ++x) {
        const bool inside = x >= 26 && x < 70 && y >= 18 && y < 46;
        const bool outside = x < 22 || x >= 74 || y < 14 || y >= 50;
        const ColorRef p = picture.pixel(x, y);
        if (inside) {
          ASSERT_TRUE(std::abs(p.red() - 250) <= 8 && std::abs(p.green() - 170) <= 8 && std::abs(p.blue() - 20) <= 8)
              << "(" << x << ", " << y << ") is " << std::hex << p.value;
        }
        if (outside) {
          ASSERT_EQ(p, kWhite) << "(" << x << ", " << y << ")";
        }
      }
  }
}

TEST(Metafile, TextIsDrawn) {
  // The word "Tavlin" in black, 24 pixels high, its top-left corner at (8, 20): whatever
  // font stands in for Arial, its dark pixels are many and none lie left of it or far
  // above or below it (glyph numbers read as other, wider letters with accents). Glyph
  // numbers once made the converter tear fontconfig down, which aborted the process once
  // text had been drawn before: hence text first and the glyph file twice.
  for (const Case& c : {Case{"text.wmf", Wmf}, Case{"text.emf", Emf},
                        Case{"text_glyphs.emf", Emf}, Case{"text_glyphs.emf", Emf}}) {
    SCOPED_TRACE(c.file);
    const std::string path = PictureFile(c.file);
    const Bitmap picture = c.render(ReadBytes(path));
    ASSERT_EQ(picture.width(), 96);
    ASSERT_EQ(picture.height(), 64);
    int dark = 0, stray = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 96; ++x) {
        const ColorRef p = picture.pixel(x, y);
        if (p.red() > 96 || p.green() > 96 || p.blue() > 96) continue;
        ++dark;
        if (x < 4 || y < 8 || y > 56) ++stray;
      }
    EXPECT_GT(dark, 100);
    EXPECT_EQ(stray, 0);
  }
}

TEST(Metafile, HugeTextIsHeldToADrawableSize) {
  // librsvg aborts the process on text a few million pixels high.
  const std::string path = PictureFile("text.emf");
  std::vector<uint8_t> bytes = ReadBytes(path);
  Put32(bytes, 108 + 12, uint32_t(-2000000000));  // the font's height
  EXPECT_EQ(Emf(bytes).width(), 96);

  // Sizes are held to kMaxTextPixels in bitmap pixels, through the groups' transforms
  // (a matrix counts as enlarging by the root of the sum of its squares, 1414 here).
  std::string svg =
      "<svg><g transform=\"matrix(1000 0 0 1000 0 0)\"><text font-size=\"5000\">a</text></g>"
      "<text font-size=\"5000\">b</text><text font-size=\"9e9\">c</text></svg>";
  FixEmfSvg(svg, 2);
  EXPECT_EQ(svg,
            "<svg><g transform=\"matrix(1000 0 0 1000 0 0)\"><text font-size=\"35.3553\">a</text></g>"
            "<text font-size=\"5000\">b</text><text font-size=\"50000\">c</text></svg>");
}

TEST(Metafile, PlaceableUnitsPerInchSetTheSize) {
  // The fixture's bounds are 1440 x 960 units; at 2880 units per inch they make half an
  // inch of picture at 96 pixels per inch, drawn at half scale.
  const std::string path = PictureFile("shapes.wmf");
  std::vector<uint8_t> bytes = ReadBytes(path);
  Put16(bytes, 14, 2880);
  ExpectShapes(Wmf(bytes), 0.5);

  // 1440 units at 1000 per inch are 138.24 pixels, 960 are 92.16.
  Put16(bytes, 14, 1000);
  const WmfLayout layout = ReadWmfLayout(bytes);
  EXPECT_EQ(layout.size.width, 138);
  EXPECT_EQ(layout.size.height, 92);
}

TEST(Metafile, EmfFrameSetsTheSize) {
  // Doubling the frame and the reference device's millimetres shows the same drawing
  // twice as large; a frame of 2539 x 1270 hundredths of a millimetre is 95.96 x 48 pixels.
  const std::string path = PictureFile("shapes.emf");
  std::vector<uint8_t> bytes = ReadBytes(path);
  Put32(bytes, 32, 2 * 2540);
  Put32(bytes, 36, 2 * 1693);
  Put32(bytes, 80, 2 * 254);
  Put32(bytes, 84, 2 * 254);
  ExpectShapes(Emf(bytes), 2);

  Put32(bytes, 32, 2539);
  Put32(bytes, 36, 1270);
  const EmfLayout layout = ReadEmfLayout(bytes);
  EXPECT_EQ(layout.size.width, 96);
  EXPECT_EQ(layout.size.height, 48);
}

TEST(Metafile, PixelsAt96RoundsHalvesUp) {
  EXPECT_EQ(PixelsAt96(1440, 1440), 96);
  EXPECT_EQ(PixelsAt96(1, 192), 1);  // 0.5
  EXPECT_EQ(PixelsAt96(1, 193), 0);
  EXPECT_EQ(PixelsAt96(2540, 2540), 96);
}

struct BadFile {
  const char* name;
  const char* file;
  std::function<void(std::vector<uint8_t>&)> spoil;
  const char* reason;
};

const BadFile kBadFiles[] = {
    {"wmf cut in its records", "shapes.wmf", [](auto& b) { b.resize(b.size() / 2); }, "the file is truncated"},
    {"wmf cut in its header", "shapes.wmf", [](auto& b) { b.resize(12); }, "the file is truncated"},
    {"wmf without end record", "shapes_plain.wmf", [](auto& b) { DropLast(b, 6); }, "the file is truncated"},
    {"wmf record of size 0", "shapes.wmf", [](auto& b) { Put32(b, 22 + 18, 0); }, "has an invalid size"},
    {"wmf record longer than the file", "shapes_plain.wmf", [](auto& b) { Put32(b, 18, 0x7FFFFFFF); },
     "the file is truncated"},
    {"wmf with a bad header", "shapes_plain.wmf", [](auto& b) { Put16(b, 2, 7); }, "not a Windows metafile"},
    {"short text named .wmf", "shapes_plain.wmf", [](auto& b) { b.assign({'h', 'e', 'l', 'l', 'o', '\n'}); },
     "not a Windows metafile"},
    {"wmf of 0 units per inch", "shapes.wmf", [](auto& b) { Put16(b, 14, 0); }, "0 units per inch"},
    {"wmf with empty bounds", "shapes.wmf", [](auto& b) { Put16(b, 10, 0); }, "the picture has no pixels"},
    {"wmf with bounds beyond 16 bits", "shapes.wmf", [](auto& b) { Put16(b, 6, uint16_t(-32000)); },
     "span more than 32767 units"},
    {"plain wmf without window extent", "shapes_plain.wmf", [](auto& b) { Put16(b, 40, 0x0201); },
     "sets no window extent"},
    {"wmf too wide", "shapes.wmf", [](auto& b) { Put16(b, 14, 4); }, "wider or higher than 32767 pixels"},
    {"plain wmf too big in all", "shapes_plain.wmf",
     [](auto& b) {
       Put16(b, 42, 30000);  // window extent y, x
       Put16(b, 44, 30000);
     },
     "more than 64 megapixels"},
    {"empty file", "shapes.emf", [](auto& b) { b.clear(); }, "truncated"},
    {"emf cut in its header", "shapes.emf", [](auto& b) { b.resize(60); }, "the file is truncated"},
    {"emf cut in its records", "shapes.emf", [](auto& b) { DropLast(b, 30); }, "the file is truncated"},
    {"emf record of odd size", "shapes.emf", [](auto& b) { Put32(b, 108 + 4, 13); }, "has an invalid size"},
    {"emf without signature", "shapes.emf", [](auto& b) { Put32(b, 40, 0); }, "not an enhanced metafile"},
    {"emf without reference device", "shapes.emf", [](auto& b) { Put32(b, 80, 0); }, "no reference device size"},
    {"emf with empty frame", "shapes.emf", [](auto& b) { Put32(b, 32, 0); }, "the picture has no pixels"},
    {"emf of a device with huge pixels", "shapes.emf", [](auto& b) { Put32(b, 84, 1296450814); },
     "reference device of 960x960 pixels on 254x1296450814 mm is implausible"},
    {"emf too wide", "shapes.emf", [](auto& b) { Put32(b, 32, 2540 * 400); }, "wider or higher than 32767 pixels"},
    {"emf too big in all", "shapes.emf",
     [](auto& b) {
       Put32(b, 32, 2540 * 100);
       Put32(b, 36, 2540 * 100);
     },
     "more than 64 megapixels"},
};

TEST(Metafile, BrokenFilesAreRefusedWithTheReason) {
  for (const BadFile& bad : kBadFiles) {
    SCOPED_TRACE(bad.name);
    const std::string path = PictureFile(bad.file);
    std::vector<uint8_t> bytes = ReadBytes(path);
    bad.spoil(bytes);
    const Render render = std::string(bad.file).ends_with(".emf") ? Render(Emf) : Render(Wmf);
    EXPECT_THAT(ErrorOf(render, bytes), HasSubstr(bad.reason));
  }
}

TEST(Metafile, EachReaderRefusesTheOtherKind) {
  const std::string wmf = PictureFile("shapes.wmf"), emf = PictureFile("shapes.emf");
  EXPECT_THAT(ErrorOf(Wmf, ReadBytes(emf)), HasSubstr("not a Windows metafile"));
  EXPECT_THAT(ErrorOf(Emf, ReadBytes(wmf)), HasSubstr("not an enhanced metafile"));
}

TEST(Metafile, LoadPictureReadsBothKindsWhateverTheCase) {
  test::TempFolder folder;
  const struct {
    const char* fixture;
    const char* name;
  } cases[] = {{"shapes.wmf", "SHAPES.WMF"}, {"shapes.emf", "shapes.Emf"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.file(c.name);
    test::WriteBytes(path, ReadBytes(PictureFile(c.fixture)));
    ExpectShapes(LoadPicture(path).picture, 1);

    test::WriteBytes(path, std::vector<uint8_t>(120, 7));
    try {
      LoadPicture(path);
      ADD_FAILURE() << "garbage loaded";
    } catch (const Error& e) {
      EXPECT_THAT(e.what(), HasSubstr("Cannot load picture " + path + ": it is not a"));
    }
  }
}

}  // namespace
}  // namespace tavlin::test
