// Our own readers on damaged files: each refuses with its own reason and
// never reads outside the file (the sanitizers watch the reads).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "picture/autodesk_reader.h"
#include "picture/bmp_reader.h"
#include "picture/file_bytes.h"
#include "picture/sgi_reader.h"
#include "picture/pnm_file.h"
#include "picture/tga_reader.h"
#include "picture_test_util.h"
#include "base/error.h"
#if TAVLIN_WITH_TIFF
#include "picture/tiff_reader.h"
#endif

namespace tavlin {
namespace {

using Bytes = std::vector<uint8_t>;
using Reader = Bitmap (*)(std::span<const uint8_t>);

#if TAVLIN_WITH_TIFF
Bitmap TiffAlone(std::span<const uint8_t> bytes) {
  DecodeNotes notes;
  return ReadTiff(bytes, notes);
}
#endif

Bytes Fixture(const std::string& name) { return ReadFileBytes(PictureFile(name)); }

Bytes Patched(const std::string& name, std::vector<std::pair<size_t, uint8_t>> changes) {
  Bytes bytes = Fixture(name);
  for (const auto& [at, value] : changes) bytes.at(at) = value;
  return bytes;
}

// A 2x1 true-colour Targa file, run-length encoded, with the given packets.
Bytes TgaRle(Bytes packets) {
  Bytes bytes = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 24, 0};
  bytes.reserve(bytes.size() + packets.size());
  bytes.insert(bytes.end(), packets.begin(), packets.end());
  return bytes;
}

TEST(ReaderErrors, DamagedFilesAreRefusedWithTheirReason) {
  struct Case {
    const char* what;
    Reader read;
    Bytes bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"SGI row start past the end", ReadSgi, Patched("sgi-rgb-rle.rgb", {{512, 0x7F}}), "truncated"},
      {"SGI run past the row", ReadSgi, Patched("sgi-rgb-rle.rgb", {{656, 0x09}}), "past the end of its row"},
      {"SGI row ending early", ReadSgi, Patched("sgi-rgb-rle.rgb", {{656, 0x00}}), "ends before its last pixel"},
      {"SGI five channels", ReadSgi, Patched("sgi-rgb.rgb", {{11, 5}}), "channel count 5"},
      {"SGI 3-byte values", ReadSgi, Patched("sgi-rgb.rgb", {{3, 3}}), "value size of 3 bytes"},
      {"SGI colour map", ReadSgi, Patched("sgi-rgb.rgb", {{107, 1}}), "colour map type 1"},
      {"SGI storage type", ReadSgi, Patched("sgi-rgb.rgb", {{2, 2}}), "storage type 2"},
      {"SGI no pixels", ReadSgi, Patched("sgi-rgb.rgb", {{6, 0}, {7, 0}}), "no pixels"},
      {"bitmap of 7 bits", ReadBmp, Patched("bmp-24.bmp", {{28, 7}}), "7 bits a pixel"},
      {"bitmap JPEG compression", ReadBmp, Patched("bmp-24.bmp", {{30, 4}}), "compression 4"},
      {"RLE8 in 24 bits", ReadBmp, Patched("bmp-24.bmp", {{30, 1}}), "RLE8 compression in a bitmap of 24"},
      {"bitmap header size", ReadBmp, Patched("bmp-24.bmp", {{14, 20}}), "header size 20"},
      {"split bit field", ReadBmp, Patched("bmp-16-bitfields.bmp", {{55, 0x5C}}), "one run of bits"},
      {"top-down RLE", ReadBmp, Patched("bmp-8-rle.bmp", {{22, 0xFA}, {23, 0xFF}, {24, 0xFF}, {25, 0xFF}}),
       "cannot be stored top-down"},
      {"bitmap data offset", ReadBmp, Patched("bmp-24.bmp", {{11, 0x10}}), "truncated"},
      {"Targa image type 32", ReadTga, Patched("tga-24.tga", {{2, 32}}), "image type 32"},
      {"Targa index outside the map", ReadTga, Patched("tga-colourmap.tga", {{162, 200}}), "outside the colour map"},
      {"Targa map entry size", ReadTga, Patched("tga-colourmap.tga", {{7, 8}}), "entry size of 8 bits"},
      {"Targa colour-mapped without a map", ReadTga, Patched("tga-colourmap.tga", {{1, 0}}), "no colour map"},
      {"Targa pixel size", ReadTga, Patched("tga-24.tga", {{16, 12}}), "pixel size of 12 bits"},
      {"Targa run past the end", ReadTga, TgaRle({0x82, 1, 2, 3}), "past the last pixel"},
      {"Targa data cut short", ReadTga, TgaRle({0x01, 1, 2, 3}), "truncated"},
      {"Autodesk palette value 64", ReadAutodesk, Patched("cel.cel", {{40, 64}}), "above 63"},
      {"Autodesk 16 bits", ReadAutodesk, Patched("cel.cel", {{10, 16}}), "16 bits a pixel"},
      {"Autodesk compression", ReadAutodesk, Patched("cel.cel", {{11, 1}}), "compression 1"},
#if TAVLIN_WITH_TIFF
      {"TIFF of text", TiffAlone, Bytes{'h', 'e', 'l', 'l', 'o', ' ', 't', 'i', 'f', 'f'}, "not a readable TIFF"},
      {"TIFF directory past the end", TiffAlone, Patched("tiff-none.tif", {{6, 0x7F}}), "not a readable TIFF"},
#endif
  };
  for (const Case& c : cases) {
    try {
      c.read(c.bytes);
      ADD_FAILURE() << c.what << ": read";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(ReaderErrors, EveryCutOfAFileIsRefusedOrRead) {
  // Cutting a file anywhere must give a tavlin::Error or a picture, nothing else.
  struct Case {
    Reader read;
    const char* file;
  };
  for (const Case c :
       {Case{ReadSgi, "sgi-rgb-16-rle.rgb"}, Case{ReadBmp, "bmp-4-rle.bmp"}, Case{ReadTga, "tga-runs-rle.tga"},
        Case{ReadAutodesk, "cel.cel"}, Case{ReadPnm, "pnm-binary.ppm"},
#if TAVLIN_WITH_TIFF
        Case{TiffAlone, "tiff-lzw.tiff"}
#endif
       }) {
    const Bytes bytes = Fixture(c.file);
    for (size_t keep = 0; keep < bytes.size(); ++keep) {
      try {
        c.read(std::span(bytes).first(keep));
      } catch (const Error&) {
      }
    }
  }
}

TEST(ReaderErrors, ExtremeBitFieldsAndPaletteIndexesStayInRange) {
  // A 32-bit bit-field picture whose red mask is every bit: red is the whole
  // pixel scaled to 0..255. Pixel (1, 0) holds 0xFF240007: red 254.
  const Bitmap picture = ReadBmp(Patched("bmp-32-alpha.bmp", {{54, 0xFF}, {55, 0xFF}, {56, 0xFF}, {57, 0xFF}}));
  EXPECT_EQ(picture.pixel(1, 0), ColorRef::fromRgb(254, 0, 7));
  // Indexes past a short palette show black, as on Windows.
  Bytes eight = Fixture("bmp-8.bmp");
  eight.at(46) = 2;  // two palette entries used
  const Bitmap black = ReadBmp(eight);
  EXPECT_EQ(black.pixel(7, 5), kBlack);
}

}  // namespace
}  // namespace tavlin
